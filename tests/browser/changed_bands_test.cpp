// What the page paints of a frame: the rectangles that differ from the
// canvas, and their colours as the canvas takes them.
#include "console/browser/changed_bands.h"

#include <gtest/gtest.h>

#include <random>

namespace console::browser {

// Checks that the bands found between two frames cover the changed pixels tightly, and that a
// band's colour indices become RGBA bytes. Fixed cases write single pixels into a blank frame and
// compare the bands with a list; the random test paints the bands over the old picture and expects
// the new one. Row stamps get a test of their own, since they decide which text rows are compared
// at all. PrintTo stands in the band's namespace so that gtest finds it and prints readable
// failures.
void PrintTo(const Band& band, std::ostream* out) {
  *out << "{x " << band.x << ", y " << band.y << ", " << band.width << "x" << band.rows << "}";
}

namespace {

// Two text rows of four cells: 32 by 32 pixels.
Frame Blank() {
  Frame frame;
  frame.width = 4 * CellWidth;
  frame.height = 2 * CellHeight;
  frame.pixels.assign(size_t(frame.width) * frame.height, 0);
  return frame;
}

TEST(ChangedBands, EachRunOfChangedRowsIsOneBandAsWideAsItsChanges) {
  struct Change {
    int x, y;
  };
  // Changes at x 9, 12 and 10 on pixel rows 3 to 5 give one band from x 9, 12 - 9 + 1 = 4 wide and
  // 3 rows high. An unchanged pixel row ends a band, as row 4 does between 3 and 5; the edge
  // between text rows does not.
  struct Case {
    const char* what;
    std::vector<Change> changes;
    std::vector<Band> bands;
  };
  // clang-format off
  const Case cases[] = {
    {"nothing", {}, {}},
    {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
    {"the corners' pixels", {{0, 0}, {31, 31}}, {{0, 0, 1, 1}, {31, 31, 1, 1}}},
    {"a glyph's rows, each narrower than the run", {{9, 3}, {12, 4}, {10, 5}},
     {{9, 3, 4, 3}}},
    {"two runs with a row between", {{2, 3}, {20, 5}}, {{2, 3, 1, 1}, {20, 5, 1, 1}}},
    {"a run across the text rows' edge", {{8, 15}, {16, 16}}, {{8, 15, 9, 2}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Frame shown = Blank();
    Frame now = Blank();
    for (const Change& change : c.changes) now.pixels[size_t(change.y) * now.width + change.x] = 9;
    std::vector<Band> bands{{1, 2, 3, 4}};  // emptied first
    ChangedBands(shown.pixels, shown.rowWrites, now, &bands);
    EXPECT_EQ(bands, c.bands) << c.what;
  }
}

TEST(ChangedBands, TextRowsWhoseStampsAgreeAreNotCompared) {
  const Frame shown = Blank();
  Frame now = Blank();
  now.pixels[3] = 4;                           // text row 1
  now.pixels[size_t(20) * now.width + 6] = 4;  // text row 2
  now.rowWrites = {7, 8};
  std::vector<Band> bands;
  // Stamp 7 matches 7, so the change at pixel 3 goes unreported; 5 against 8 has the second text
  // row compared.
  ChangedBands(shown.pixels, {7, 5}, now, &bands);  // row 1 said to be the same
  EXPECT_EQ(bands, (std::vector<Band>{{6, 20, 1, 1}}));
  ChangedBands(shown.pixels, {0, 0}, now, &bands);  // no stamp: compared
  EXPECT_EQ(bands, (std::vector<Band>{{3, 0, 1, 1}, {6, 20, 1, 1}}));
}

TEST(ChangedBands, PaintingTheBandsMakesTheCanvasTheFrameAndEachBandIsTight) {
  std::mt19937 random(31);
  for (int trial = 0; trial < 200; ++trial) {
    Frame shown = Blank();
    for (uint8_t& pixel : shown.pixels) pixel = uint8_t(random() % 3);
    Frame now = shown;
    // Up to 11 writes, which may hit one pixel twice or repeat its old colour, so a trial can end
    // with no change at all.
    const int changes = int(random() % 12);
    for (int i = 0; i < changes; ++i)
      now.pixels[random() % now.pixels.size()] = uint8_t(random() % 16);
    std::vector<Band> bands;
    ChangedBands(shown.pixels, {}, now, &bands);
    const auto differs = [&](int x, int y) {
      const size_t at = size_t(y) * now.width + x;
      return shown.pixels[at] != now.pixels[at];
    };
    for (const Band& band : bands) {
      // Its first and last rows, and its left and right columns, each hold a change.
      bool top = false, bottom = false, left = false, right = false;
      for (int x = band.x; x < band.x + band.width; ++x) {
        top = top || differs(x, band.y);
        bottom = bottom || differs(x, band.y + band.rows - 1);
      }
      for (int y = band.y; y < band.y + band.rows; ++y) {
        left = left || differs(band.x, y);
        right = right || differs(band.x + band.width - 1, y);
      }
      EXPECT_TRUE(top && bottom && left && right) << "trial " << trial;
    }
    // A change outside the bands would keep its old colour here and fail the comparison below.
    Frame canvas = shown;
    for (const Band& band : bands)
      for (int y = band.y; y < band.y + band.rows; ++y)
        for (int x = band.x; x < band.x + band.width; ++x)
          canvas.pixels[size_t(y) * now.width + x] = now.pixels[size_t(y) * now.width + x];
    ASSERT_EQ(canvas.pixels, now.pixels) << "trial " << trial;
  }
}

TEST(BandToRgba, TheBandsPixelsAsRedGreenBlueAndOpaque) {
  Frame frame = Blank();
  frame.pixels[size_t(2) * frame.width + 5] = 1;     // blue
  frame.pixels[size_t(2) * frame.width + 6] = 14;    // yellow
  frame.pixels[size_t(3) * frame.width + 5] = 0x1c;  // a stray byte: 12, light red
  std::vector<uint32_t> words;
  BandToRgba(frame, {5, 2, 2, 2}, &words);
  ASSERT_EQ(words.size(), 4u);
  // Viewed as bytes because the order in memory is what counts, red first, whatever the machine's
  // byte order. The fourth pixel was never set, so it comes out as opaque black.
  const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
  const std::vector<uint8_t> rgba(bytes, bytes + 16);
  EXPECT_EQ(rgba, (std::vector<uint8_t>{0x00, 0x00, 0xaa, 0xff, 0xff, 0xff, 0x55, 0xff, 0xff, 0x55,
                                        0x55, 0xff, 0x00, 0x00, 0x00, 0xff}));
}

}  // namespace
}  // namespace console::browser
