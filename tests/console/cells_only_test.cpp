// A Console that keeps cells only (a terminal's) against one that keeps
// pixels: the same screens, the same frames made and skipped, no pixels
// anywhere; and a view that paints each frame where it was made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/frames/display.h"
#include "console/frames/frame_pool.h"
#include "console/frames/shown_page.h"
#include "console/screen/screen_cells.h"
#include "console/screen/screen_draw.h"
#include "console/testing/headless.h"

namespace console {
namespace {

struct Shown {
  uint64_t serial;
  ScreenCells cells;
  size_t framePixels;
  size_t pagePixels;
};

// The command entry's ways with the screen, each step followed by Display:
// wrapping, scrolling, colours, the saved page restored, the same picture
// written again (which makes no frame), a clear.
std::vector<Shown> PlayScreens(bool cellsOnly) {
  Headless console;
  KeepCellsOnly(cellsOnly);
  SetScreenMode();
  std::vector<Shown> shown;
  const auto show = [&shown] {
    Display();
    uint64_t serial = 0;
    NewestFrame(&serial);
    const Frame frame = CopyNewestFrame();
    shown.push_back(
        {serial, ReadScreenCells(frame), frame.pixels.size(), SnapshotShownPage().pixels.size()});
    // Where there are pixels they are the truth: the record must say what they show.
    if (!frame.pixels.empty()) {
      ScreenCells drawn = ReadCells(frame.pixels.data(), frame.width, frame.height);
      EXPECT_EQ(drawn.cells, shown.back().cells.cells) << shown.size();
    }
  };
  SetColor(7, 0);
  PrintText(
      "The banner, then a line long enough to wrap past the eightieth column of the "
      "screen and on",
      LineEnd);
  show();
  PrintText("> ", NoLineEnd);
  CopyPage(0, 1);
  show();
  for (int turn = 0; turn < 3; ++turn) {  // the entry's pass: restore, echo, countdown
    CopyPage(1, 0);
    PrintText(std::string("NORTH").substr(0, size_t(turn) + 1), NoLineEnd);
    Locate(2, 32);
    SetColor(14, 1);
    PrintFormatted("###:##.###", {599.5 - turn}, NoLineEnd);
    SetColor(7, 0);
    show();
  }
  CopyPage(1, 0);
  PrintText("NOR", NoLineEnd);  // the last frame's picture, drawn again
  Locate(2, 32);
  SetColor(14, 1);
  PrintFormatted("###:##.###", {597.5}, NoLineEnd);
  SetColor(7, 0);
  show();
  show();  // nothing changed at all
  SetColor(2, 4);
  for (int line = 0; line < 40; ++line) PrintText("scrolled " + std::to_string(line), LineEnd);
  show();
  ClearScreen();
  show();
  return shown;
}

TEST(CellsOnly, ShowsTheScreensAndMakesTheFramesThatPixelsWould) {
  const std::vector<Shown> withPixels = PlayScreens(false);
  const std::vector<Shown> cellsOnly = PlayScreens(true);
  ASSERT_EQ(cellsOnly.size(), withPixels.size());
  for (size_t i = 0; i < withPixels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cellsOnly[i].serial, withPixels[i].serial);  // made and skipped alike
    EXPECT_EQ(cellsOnly[i].cells.cells, withPixels[i].cells.cells);
    EXPECT_EQ(cellsOnly[i].cells.marks.caretRow, withPixels[i].cells.marks.caretRow);
    EXPECT_EQ(cellsOnly[i].cells.marks.caretColumn, withPixels[i].cells.marks.caretColumn);
    EXPECT_EQ(cellsOnly[i].framePixels, 0u);
    EXPECT_EQ(cellsOnly[i].pagePixels, 0u);
    EXPECT_EQ(withPixels[i].framePixels, size_t(ScreenWidth) * ScreenHeight);
  }
  // The same picture drawn again, and no change at all: no frame either way.
  EXPECT_GT(withPixels[4].serial, withPixels[3].serial);
  EXPECT_EQ(withPixels[5].serial, withPixels[4].serial);
  EXPECT_EQ(withPixels[6].serial, withPixels[5].serial);
  EXPECT_GT(withPixels[7].serial, withPixels[6].serial);
}

TEST(CellsOnly, APageNotOfWholeCellsKeepsItsPixels) {
  KeepCellsOnly(true);
  const Page odd = MakePage(20, 10, 7, 0, 1);
  const Page whole = MakePage(16, 32, 7, 0, 1);
  KeepCellsOnly(false);
  EXPECT_EQ(odd.pixels.size(), 200u);
  EXPECT_TRUE(whole.pixels.empty());
  EXPECT_TRUE(HasCellRecord(whole));
}

struct Painted {
  int calls = 0;
  uint64_t serialSeen = 0;
} painted;

void CountPaint() {
  ++painted.calls;
  NewestFrame(&painted.serialSeen);
}

TEST(FramePainter, PaintsEachNewFrameOnTheThreadThatMadeIt) {
  Headless console;
  KeepCellsOnly(true);
  SetScreenMode();
  painted = {};
  SetFramePainter(CountPaint);
  Display();  // automatic: the refresh pass makes it
  EXPECT_EQ(painted.calls, 1);
  uint64_t serial = 0;
  NewestFrame(&serial);
  EXPECT_EQ(painted.serialSeen, serial);
  PrintText("x", NoLineEnd);
  Display();  // manual: made and painted here
  EXPECT_EQ(painted.calls, 2);
  EXPECT_EQ(painted.serialSeen, serial + 1);
  Locate(1, 1);
  PrintText("x", NoLineEnd);
  Display();  // the same picture: no frame, nothing to paint
  EXPECT_EQ(painted.calls, 2);
  SetFramePainter(nullptr);
  PrintText("y", NoLineEnd);
  Display();
  EXPECT_EQ(painted.calls, 2);
}

}  // namespace
}  // namespace console
