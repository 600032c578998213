/*
 * Checks what StepBoundary does between two steps of the game: return at once, hold during a
 * pause, ask a dialog about a pending error, or throw GameThreadEnd after a stop. Headless stands
 * in for the window, with keys, stops and dialog answers set up beforehand and a clock the tests
 * can predict to the millisecond.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/console.h"
#include "console/dialog/error_dialog.h"
#include "console/events/console_flags.h"
#include "console/events/game_thread.h"
#include "console/events/time_source.h"
#include "console/key_codes.h"
#include "console/testing/headless.h"

namespace console {
namespace {

TEST(StepBoundary, AQuietBoundaryReturns) {
  Headless console;
  StepBoundary(1);
  EXPECT_EQ(console.DialogCount(), 0);
  EXPECT_EQ(console.Now(), 0);
}

TEST(StepBoundary, AStopEndsTheGameThreadThere) {
  Headless console;
  RequestStop();
  EXPECT_THROW(StepBoundary(1), GameThreadEnd);
}

// Twenty steps of 10 ms, each with its boundary; records when each ended.
void TenMillisecondSteps(std::vector<int64_t>& stepTimes) {
  for (int step = 1; step <= 20; ++step) {
    Time().Sleep(10);
    StepBoundary(step);
    // Reached only if the boundary returned, so a held step records the time the pause ended and a
    // stopped one records nothing.
    stepTimes.push_back(Time().NowMilliseconds());
  }
}

// With a pause from 105 to 800 ms no step runs while paused, and the
// resuming key is not typed.
TEST(StepBoundary, APauseHoldsTheGameUntilTheNextKeyPress) {
  Headless console;
  console.Tap(105, KeyPause);
  console.Tap(800, 'x');
  std::vector<int64_t> stepTimes;
  console.Run([&stepTimes] { TenMillisecondSteps(stepTimes); });
  std::vector<int64_t> relative;
  // Shifts the times so that the first step ends at 10; step 10, at index 9, then ends at 100.
  for (int64_t t : stepTimes) relative.push_back(t - stepTimes.front() + 10);
  ASSERT_EQ(relative.size(), 20u);
  EXPECT_EQ(relative[9], 100);
  EXPECT_EQ(relative[10], 800);  // held from the boundary at 110 until the key
  EXPECT_EQ(relative[11], 810);
  // The pause took both presses; what is left are the releases, reported as negated codes.
  EXPECT_EQ(KeyHit(), -KeyPause);
  EXPECT_EQ(KeyHit(), -'x');
  EXPECT_EQ(KeyHit(), 0);
  EXPECT_EQ(ReadKey(), "");
}

TEST(StepBoundary, AStopDuringAPauseEndsTheGameThread) {
  Headless console;
  console.Tap(5, KeyPause);
  console.StopAt(300);
  std::vector<int64_t> stepTimes;
  EXPECT_EQ(console.Run([&stepTimes] { TenMillisecondSteps(stepTimes); }), Headless::End::Stopped);
  EXPECT_EQ(console.Now(), 300);
  // The pause at 5 ms already holds the first boundary, at 10 ms, so no step is recorded before
  // the stop.
  EXPECT_TRUE(stepTimes.empty());
}

TEST(StepBoundary, APendingErrorAsksTheDialog) {
  struct Case {
    bool yes;
    bool ends;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.yes);
    // A new console for each answer, so that each case counts its own single dialog.
    Headless console;
    console.AnswerDialogsWith(c.yes);
    RaiseError(IllegalFunctionCall);
    if (c.ends)
      EXPECT_THROW(StepBoundary(42), GameThreadEnd);
    else
      StepBoundary(42);
    EXPECT_EQ(console.DialogCount(), 1);
    EXPECT_EQ(console.LastDialogError(), IllegalFunctionCall);
    EXPECT_EQ(console.LastDialogStep(), 42);
    EXPECT_EQ(StopRequested(), c.ends);
    EXPECT_EQ(ErrorPending(), !c.yes);  // Yes clears it; after No nothing goes on
  }
}

TEST(StepBoundary, TheFirstErrorOfAStepWins) {
  Headless console;
  RaiseError(SubscriptOutOfRange);
  // Not recorded, as an error is already pending. The boundary then clears that one, which lets
  // the RaiseError after it count.
  RaiseError(IllegalFunctionCall);
  StepBoundary(3);
  EXPECT_EQ(console.DialogCount(), 1);
  EXPECT_EQ(console.LastDialogError(), SubscriptOutOfRange);
  RaiseError(IllegalFunctionCall);  // a new step may fail afresh
  StepBoundary(4);
  EXPECT_EQ(console.DialogCount(), 2);
  EXPECT_EQ(console.LastDialogError(), IllegalFunctionCall);
  EXPECT_EQ(console.LastDialogStep(), 4);
}

TEST(StepBoundary, ErrorDialogTexts) {
  EXPECT_EQ(ErrorDialogCaption(IllegalFunctionCall), "Unhandled Error #5");
  EXPECT_EQ(ErrorDialogText(IllegalFunctionCall, 12), "Line:12\nIllegal function call\nContinue?");
  EXPECT_EQ(ErrorDialogText(SubscriptOutOfRange, 3), "Line:3\nSubscript out of range\nContinue?");
}

}  // namespace
}  // namespace console
