// The Console's waits and the frame ring on real threads with the real time
// source: what the window's and refresh threads do to a waiting game thread.
// These matter most under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "console/console.h"
#include "console/console_flags.h"
#include "console/display.h"
#include "console/frame_ring.h"
#include "console/game_thread.h"
#include "console/headless.h"
#include "console/key_codes.h"
#include "console/key_intake.h"
#include "console/shown_page.h"

namespace console {
namespace {

void PressAndRelease(int32_t code) {
  TakeKeyEvent({.code = code, .press = true});
  TakeKeyEvent({.code = code, .press = false});
}

void After(int ms, void (*action)()) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  action();
}

class Threads : public testing::Test {
 protected:
  void SetUp() override { ResetConsoleState(); }
  void TearDown() override { ResetConsoleState(); }
};

// The window presses Shift until WaitKey has returned, so some press always
// comes after the call however late the call is.
TEST_F(Threads, AKeyFromTheWindowsThreadEndsWaitKey) {
  std::atomic<bool> returned{false};
  std::thread window([&] {
    while (!returned) After(5, [] { PressAndRelease(KeyLeftShift); });
  });
  WaitKey();
  returned = true;
  window.join();
  EXPECT_EQ(KeyHit(), KeyLeftShift);
}

TEST_F(Threads, PauseThenResumeKeyThenAKeyEndsWaitForBufferedKey) {
  std::thread window([] {
    PressAndRelease(KeyPause);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PressAndRelease('x');  // resumes, swallowed
    PressAndRelease('y');
  });
  WaitForBufferedKey();
  window.join();
  EXPECT_EQ(ReadKey(), "y");
  EXPECT_FALSE(Paused());
}

// A stop from another thread ends the game thread inside whichever wait it is
// in; nothing after the wait runs.
std::atomic<bool> ranOn{false};
void Wait(void (*wait)()) {
  wait();
  ranOn = true;
}

TEST_F(Threads, AStopFromAnotherThreadEndsEveryWait) {
  struct Case {
    const char* name;
    void (*game)();
  };
  const Case cases[] = {
      // clang-format off
      {"WaitKey", [] { Wait(WaitKey); }},
      {"WaitForBufferedKey", [] { Wait(WaitForBufferedKey); }},
      {"the pause", [] { SetPause(true); Wait([] { StepBoundary(1); }); }},
      {"LimitRate while paused", [] { SetPause(true); LimitRate(30); Wait([] { LimitRate(30); }); }},
      {"Display with no refresh thread to answer", [] { Wait(Display); }},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsoleState();
    ranOn = false;
    std::thread window(After, 30, RequestStop);
    RunGameThread(c.game);
    window.join();
    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(StopRequested());
  }
}

TEST_F(Threads, TheRefreshLoopAnswersDisplayAndLeavesOnStop) {
  std::thread refresh(RefreshLoop);
  SetScreenMode();
  Display();
  EXPECT_EQ(CurrentDisplayMode(), DisplayMode::Manual);
  uint64_t serial = 0;
  ASSERT_NE(NewestFrame(&serial), nullptr);
  EXPECT_GE(serial, 1u);
  RequestStop();
  refresh.join();
}

// In manual display the loop sleeps until woken: AutoDisplay must wake it to
// answer the next Display (which would otherwise wait for ever), and a stop
// must wake it to leave.
TEST_F(Threads, TheRefreshLoopSleepingThroughManualDisplayWakesForAutoDisplayAndStop) {
  std::thread refresh(RefreshLoop);
  SetScreenMode();
  Display();
  uint64_t before = 0;
  NewestFrame(&before);
  PrintText("made while manual", LineEnd);
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  uint64_t serial = 0;
  NewestFrame(&serial);
  EXPECT_EQ(serial, before);  // nothing made behind the game's back
  AutoDisplay();
  Display();
  EXPECT_EQ(CurrentDisplayMode(), DisplayMode::Manual);
  NewestFrame(&serial);
  EXPECT_EQ(serial, before + 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));  // asleep again
  RequestStop();
  refresh.join();
}

// The window draws the newest frame while frames keep coming: every frame it
// pins must be whole, one fill value throughout, and must stay so while held.
// The maker takes the lowest free slot, so it keeps writing the slots next
// to the one the window holds.
TEST_F(Threads, PinnedFramesAreNeverWrittenWhileTheWindowDrawsThem) {
  constexpr int Frames = 3000;
  std::atomic<bool> done{false};
  std::thread maker([&] {
    for (uint32_t n = 1; n <= Frames; ++n)
      PublishFrame([n](Frame* frame) {
        frame->width = frame->height = 32;
        frame->pixels.assign(32 * 32, static_cast<uint8_t>(n));
      });
    done = true;
  });
  uint64_t lastSerial = 0;
  int torn = 0;
  while (!done) {
    uint64_t serial = 0;
    const Frame* frame = NewestFrame(&serial);
    if (!frame) continue;
    EXPECT_GE(serial, lastSerial);
    lastSerial = serial;
    const uint8_t first = frame->pixels.front();
    for (int look = 0; look < 3; ++look)
      for (uint8_t pixel : frame->pixels) torn += pixel != first;
  }
  maker.join();
  EXPECT_EQ(torn, 0);
  uint64_t serial = 0;
  EXPECT_EQ(NewestFrame(&serial)->pixels.front(), static_cast<uint8_t>(Frames));
  EXPECT_EQ(serial, static_cast<uint64_t>(Frames));
}

}  // namespace
}  // namespace console
