// The Console's waits and the frame pool on real threads with the real time
// source: what the window's and refresh threads do to a waiting game thread.
// These matter most under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <thread>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/events/game_thread.h"
#include "console/frames/display.h"
#include "console/frames/refresh_loop.h"
#include "console/frames/frame_pool.h"
#include "console/frames/shown_page.h"
#include "console/key_codes.h"
#include "console/keys/key_intake.h"
#include "console/testing/headless.h"
#include "console/time/timing.h"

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
// must wake it to leave. The Display runs on a thread of its own, so that a
// refresh loop left asleep fails the test in seconds rather than hanging it.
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
  std::atomic<bool> answered{false};
  std::thread game([&] {
    try {
      AutoDisplay();
      Display();
      answered = true;
    } catch (...) {  // the stop below ends a Display still waiting, as it ends a game thread
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!answered && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (!answered) {
    ADD_FAILURE() << "Display after AutoDisplay got no frame within 5 s: AutoDisplay did not "
                     "wake the refresh thread sleeping through manual display";
    RequestStop();  // ends the refresh loop and the Display's wait
    game.join();
    refresh.join();
    return;
  }
  game.join();
  EXPECT_EQ(CurrentDisplayMode(), DisplayMode::Manual);
  NewestFrame(&serial);
  EXPECT_EQ(serial, before + 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));  // asleep again
  RequestStop();
  refresh.join();
}

// Frames in automatic display come on a grid of frame steps. A spell of manual
// display must not move that grid: woken by AutoDisplay, the refresh thread
// takes it up where it would stand had it stayed awake, so the first frame
// step after AutoDisplay comes when it always would have.
TEST_F(Threads, TheFrameStepsKeepTheirRhythmAcrossManualDisplay) {
  using Clock = std::chrono::steady_clock;
  std::thread refresh(RefreshLoop);
  SetScreenMode();
  // The time of the next new frame, the page kept changing meanwhile; none
  // within 2 s means the refresh thread was left asleep.
  uint64_t seen = 0;
  NewestFrame(&seen);
  auto nextFrame = [&]() -> std::optional<Clock::time_point> {
    const auto giveUp = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < giveUp) {
      PrintText("x", NoLineEnd);
      uint64_t serial = 0;
      NewestFrame(&serial);
      if (serial != seen) {
        seen = serial;
        return Clock::now();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return std::nullopt;
  };
  // The offset of the first frame after a manual spell of ms from the frame
  // steps just before it; nullopt when no frame came.
  auto spellOffset = [&](int ms) -> std::optional<int64_t> {
    nextFrame();
    const std::optional<Clock::time_point> grid = nextFrame();
    if (!grid) return std::nullopt;
    Display();
    NewestFrame(&seen);  // the frame that answered it
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    AutoDisplay();
    const std::optional<Clock::time_point> first = nextFrame();
    if (!first) return std::nullopt;
    const auto sinceGrid = std::chrono::duration_cast<std::chrono::microseconds>(*first - *grid);
    const int64_t step = FrameStepMs * 1000;
    const int64_t off = sinceGrid.count() % step;
    return std::min(off, step - off);
  };
  // Manual spells of lengths that are no whole number of frame steps. A busy
  // machine can delay one frame by chance, so each spell has three tries; a
  // thread that restarts its rhythm is off on every try of most spells.
  const int manualMs[] = {45, 70, 101, 130, 20, 200};
  for (const int ms : manualMs) {
    SCOPED_TRACE(ms);
    int64_t best = std::numeric_limits<int64_t>::max();
    for (int attempt = 0; attempt < 3 && best > 6000; ++attempt) {
      const std::optional<int64_t> off = spellOffset(ms);
      if (!off) {
        ADD_FAILURE() << "no frame within 2 s of AutoDisplay: the refresh thread was not woken";
        RequestStop();
        refresh.join();
        return;
      }
      best = std::min(best, *off);
    }
    EXPECT_LE(best, 6000) << "the first frame after AutoDisplay came " << best / 1000.0
                          << " ms from the frame steps' rhythm, on each of three tries";
  }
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
