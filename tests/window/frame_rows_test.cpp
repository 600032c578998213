#include "console/window/frame_painter.h"

#include <gtest/gtest.h>

#include <utility>

#include "console/frames/page_to_frame.h"
#include "console/screen/screen_draw.h"

namespace console::window {
namespace {

Frame Blank(int width, int height) {
  Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, 0);
  return frame;
}

void Mark(Frame* frame, int row, int column, uint8_t colour = console::LightGrey) {
  frame->pixels[static_cast<size_t>(row) * frame->width + column] = colour;
}

std::vector<std::pair<int, int>> AsPairs(const std::vector<RowBand>& runs) {
  std::vector<std::pair<int, int>> pairs;
  for (RowBand run : runs) pairs.emplace_back(run.first, run.count);
  return pairs;
}

TEST(ChangedRowBands, FindsEachRunOfChangedRowsAndTheirBoundingBand) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> marks;  // (row, column) changed in next
    std::vector<std::pair<int, int>> runs;   // (first, count)
    RowBand band;
  };
  const Case cases[] = {
      {"nothing changed", {}, {}, {0, 0}},
      {"one pixel of one row", {{7, 639}}, {{7, 1}}, {7, 1}},
      {"top row", {{0, 0}}, {{0, 1}}, {0, 1}},
      {"bottom row", {{479, 3}}, {{479, 1}}, {479, 1}},
      {"two rows far apart", {{16, 5}, {31, 600}}, {{16, 1}, {31, 1}}, {16, 16}},
      {"adjacent rows make one run",
       {{40, 1}, {41, 2}, {42, 3}, {44, 0}},
       {{40, 3}, {44, 1}},
       {40, 5}},
      {"first and last row", {{0, 1}, {479, 1}}, {{0, 1}, {479, 1}}, {0, 480}},
  };
  std::vector<RowBand> runs{{1, 1}};  // left over from a last frame: emptied
  for (const Case& c : cases) {
    Frame shown = Blank(640, 480), next = shown;
    for (auto [row, column] : c.marks) Mark(&next, row, column);
    ChangedRowBands(shown, next, &runs);
    EXPECT_EQ(AsPairs(runs), c.runs) << c.what;
    const RowBand band = BoundingBand(runs);
    EXPECT_EQ(band.first, c.band.first) << c.what;
    EXPECT_EQ(band.count, c.band.count) << c.what;
  }
}

TEST(ChangedRowBands, ASizeChangeSendsEveryRowAsOneRun) {
  std::vector<RowBand> runs;
  ChangedRowBands(Blank(640, 400), Blank(640, 480), &runs);
  EXPECT_EQ(AsPairs(runs), (std::vector<std::pair<int, int>>{{0, 480}}));
  ChangedRowBands(Frame{}, Blank(640, 400), &runs);
  EXPECT_EQ(AsPairs(runs), (std::vector<std::pair<int, int>>{{0, 400}}));
}

// Frames made from a page carry its row stamps: rows of the same stamp are
// not compared, and a row written again to the same picture sends nothing.
TEST(ChangedRowBands, FramesOfAPageCompareOnlyTheRowsWrittenSince) {
  Page page = MakePage(640, 480, 15, 1, 29);
  Frame shown, next;
  PageToFrame(page, &shown);
  DrawCharacter(page, 3, 1, 'A');
  PageToFrame(page, &next);
  std::vector<RowBand> runs;
  ChangedRowBands(shown, next, &runs);
  ASSERT_FALSE(runs.empty());
  const RowBand band = BoundingBand(runs);
  EXPECT_GE(band.first, 2 * CellHeight);
  EXPECT_LE(band.first + band.count, 3 * CellHeight);
  for (RowBand run : runs) CopyRows(next, run, &shown);
  TakeRowStamps(next, &shown);

  DrawCharacter(page, 3, 1, 'A');  // a new stamp, the same pixels
  PageToFrame(page, &next);
  ChangedRowBands(shown, next, &runs);
  EXPECT_TRUE(runs.empty());
  // Stamps are trusted: a pixel changed behind the page's back, in a row of
  // the same stamp, is not looked at.
  TakeRowStamps(next, &shown);
  Mark(&next, 100, 5, 4);
  ChangedRowBands(shown, next, &runs);
  EXPECT_TRUE(runs.empty());
}

// Skipping the rows of equal stamps leaves out nothing of a row written
// since: its runs are those a comparison of every pixel line finds, down to
// a glyph's top and bottom lines ('$' and '|' reach both, '_' the bottom),
// after an unchanged row and on the first and last rows.
TEST(ChangedRowBands, StampsFindTheSameRunsAsEveryPixelLine) {
  const std::pair<int, unsigned char> drawn[] = {{3, '$'}, {3, '|'}, {3, '_'}, {1, '$'},
                                                 {30, '|'}, {17, '$'}};
  for (auto [row, character] : drawn) {
    Page page = MakePage(640, 480, 15, 1, 29);
    Frame shown, next;
    PageToFrame(page, &shown);
    DrawCharacter(page, row, 40, character);
    PageToFrame(page, &next);
    std::vector<RowBand> byStamps, byPixels;
    ChangedRowBands(shown, next, &byStamps);
    Frame shownPixels = shown, nextPixels = next;
    shownPixels.rowWrites.clear();
    nextPixels.rowWrites.clear();
    ChangedRowBands(shownPixels, nextPixels, &byPixels);
    ASSERT_FALSE(byPixels.empty()) << character;
    EXPECT_EQ(AsPairs(byStamps), AsPairs(byPixels)) << "'" << character << "' on row " << row;
  }
}

TEST(CopyRows, AfterCopyingEveryRunNothingDiffers) {
  Frame shown = Blank(640, 480), next = shown;
  Mark(&next, 20, 10);
  Mark(&next, 40, 630, 10);
  std::vector<RowBand> runs;
  ChangedRowBands(shown, next, &runs);
  for (RowBand run : runs) CopyRows(next, run, &shown);
  EXPECT_EQ(shown.pixels, next.pixels);

  Frame resized = Blank(640, 400);
  Mark(&resized, 399, 639);
  ChangedRowBands(shown, resized, &runs);
  for (RowBand run : runs) CopyRows(resized, run, &shown);
  EXPECT_EQ(shown.height, 400);
  EXPECT_EQ(shown.pixels, resized.pixels);
}

}  // namespace
}  // namespace console::window
