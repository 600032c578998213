#include "console/window/frame_rows.h"

#include <gtest/gtest.h>

namespace console {
namespace {

Frame Blank(int width, int height) {
  Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, 0);
  return frame;
}

void Mark(Frame* frame, int row, int column, uint32_t colour = 0xaaaaaa) {
  frame->pixels[static_cast<size_t>(row) * frame->width + column] = colour;
}

TEST(ChangedRows, BandSpansTheOutermostChangedRows) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> marks;  // (row, column) changed in next
    RowBand band;
  };
  const Case cases[] = {
      {"nothing changed", {}, {0, 0}},
      {"one pixel of one row", {{7, 639}}, {7, 1}},
      {"top row", {{0, 0}}, {0, 1}},
      {"bottom row", {{479, 3}}, {479, 1}},
      {"two rows far apart", {{16, 5}, {31, 600}}, {16, 16}},
      {"first and last row", {{0, 1}, {479, 1}}, {0, 480}},
  };
  for (const Case& c : cases) {
    Frame shown = Blank(640, 480), next = shown;
    for (auto [row, column] : c.marks) Mark(&next, row, column);
    RowBand band = ChangedRows(shown, next);
    EXPECT_EQ(band.first, c.band.first) << c.what;
    EXPECT_EQ(band.count, c.band.count) << c.what;
  }
}

TEST(ChangedRows, ASizeChangeSendsEveryRow) {
  RowBand band = ChangedRows(Blank(640, 400), Blank(640, 480));
  EXPECT_EQ(band.first, 0);
  EXPECT_EQ(band.count, 480);
  EXPECT_EQ(ChangedRows(Frame{}, Blank(640, 400)).count, 400);
}

TEST(CopyRows, AfterTheCopyNothingDiffers) {
  Frame shown = Blank(640, 480), next = shown;
  Mark(&next, 20, 10);
  Mark(&next, 40, 630, 0x55ff55);
  CopyRows(next, ChangedRows(shown, next), &shown);
  EXPECT_EQ(shown.pixels, next.pixels);

  Frame resized = Blank(640, 400);
  Mark(&resized, 399, 639);
  CopyRows(resized, ChangedRows(shown, resized), &shown);
  EXPECT_EQ(shown.height, 400);
  EXPECT_EQ(shown.pixels, resized.pixels);
}

}  // namespace
}  // namespace console
