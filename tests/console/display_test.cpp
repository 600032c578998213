// Display modes in virtual time, with the refresh passes at the real loop's
// rhythm (console/time/timing.h): a frame step every FrameStepMs.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/events/time_source.h"
#include "console/frames/display.h"
#include "console/frames/frame_pool.h"
#include "console/screen/screen_cells.h"
#include "console/testing/headless.h"
#include "console/time/timing.h"

namespace console {
namespace {

uint64_t FrameSerial() {
  uint64_t serial = 0;
  NewestFrame(&serial);
  return serial;
}

TEST(Display, InAutomaticModeItWaitsForTheNextFrameStep) {
  for (const int startMs : {0, 1, 15, 16, 17, 31, 32, 33, 63}) {
    SCOPED_TRACE(startMs);
    Headless console;
    Time().Sleep(startMs);
    SetScreenMode();
    const uint64_t before = FrameSerial();
    Display();
    const int64_t waited = console.Now() - startMs;
    EXPECT_GE(waited, 1);
    EXPECT_LE(waited, FrameStepMs);
    EXPECT_EQ(console.Now() % FrameStepMs, 0);  // answered by a frame step
    EXPECT_EQ(CurrentDisplayMode(), DisplayMode::Manual);
    EXPECT_EQ(FrameSerial(), before + 1);
  }
}

TEST(Display, InManualModeItMakesTheFrameAtOnceAndOnlyOnAChange) {
  Headless console;
  SetScreenMode();
  Display();
  const int64_t manualFrom = console.Now();
  const uint64_t first = FrameSerial();
  PrintText("x", NoLineEnd);
  Display();
  EXPECT_EQ(console.Now(), manualFrom);
  EXPECT_EQ(FrameSerial(), first + 1);
  Display();  // the page did not change: the window keeps the frame it has
  EXPECT_EQ(FrameSerial(), first + 1);
  // Written again to the same picture, as the command entry does every pass:
  // still no new frame, so the window is not woken for nothing.
  Locate(1, 1);
  PrintText("x", NoLineEnd);
  Display();
  EXPECT_EQ(FrameSerial(), first + 1);
  ClearScreen();
  Display();
  EXPECT_EQ(FrameSerial(), first + 2);
}

TEST(Display, ManualModeLeavesFrameMakingToDisplayUntilAutoDisplay) {
  Headless console;
  SetScreenMode();
  Display();
  const uint64_t shown = FrameSerial();
  PrintText("changed", LineEnd);
  Time().Sleep(500);
  EXPECT_EQ(FrameSerial(), shown);  // the refresh passes made nothing
  const int64_t switchedAt = console.Now();
  AutoDisplay();
  EXPECT_EQ(CurrentDisplayMode(), DisplayMode::Automatic);
  EXPECT_EQ(console.Now(), switchedAt);  // no wait
  Time().Sleep(FrameStepMs);
  EXPECT_EQ(FrameSerial(), shown + 1);
}

// The page changes every 5 ms for a second, then not at all for a second.
TEST(Display, AutomaticModeMakesAbout30FramesASecondAndNoneWithoutAChange) {
  Headless console;
  SetScreenMode();
  for (int64_t ms = 5; ms <= 1000; ms += 5) console.At(ms, [] { PrintText("x", NoLineEnd); });
  Time().Sleep(1000);
  const uint64_t busy = FrameSerial();
  EXPECT_GE(busy, 30u);
  EXPECT_LE(busy, 32u);
  Time().Sleep(1000);
  EXPECT_LE(FrameSerial(), busy + 1);  // at most the frame of the last change
}

// The first frame comes as soon as the game waits with its screen printed,
// not at the next frame step; the frames after it keep to the frame steps.
TEST(Display, TheFirstFrameComesAsTheGameFirstWaits) {
  Headless console;
  Time().Sleep(5);  // off the frame steps' grid
  SetScreenMode();
  PrintText("READY", NoLineEnd);
  uint64_t atFirstWait = 0, atSecondWait = 0;
  std::string shown;
  console.At(6, [&] {
    atFirstWait = FrameSerial();
    const ScreenCells cells = ReadScreenCells(console.ShownFrame());
    if (cells.rows > 0) shown = std::string(1, char(cells.At(1, 1).ch));
  });
  console.Tap(8, ' ');
  WaitForBufferedKey();
  ReadKey();
  EXPECT_EQ(atFirstWait, 1u);
  EXPECT_EQ(shown, "R");

  PrintText(" MORE", NoLineEnd);  // a second wait: the frame step makes its frame
  console.At(20, [&] { atSecondWait = FrameSerial(); });
  console.Tap(40, ' ');
  WaitForBufferedKey();
  EXPECT_EQ(atSecondWait, 1u);
  EXPECT_EQ(FrameSerial(), 2u);
}

}  // namespace
}  // namespace console
