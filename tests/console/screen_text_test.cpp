// The read-back helper that every screen test relies on.
#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/frames/shown_page.h"
#include "console/frames/page_to_frame.h"
#include "console/screen/frame.h"
#include "support/fresh_screen.h"

using namespace console;

namespace {

using ScreenTextTest = FreshScreen;

console::Frame ShownFrame() {
  console::Frame frame;
  console::PageToFrame(console::SnapshotShownPage(), &frame);
  return frame;
}

TEST_F(ScreenTextTest, APageAndItsFrameReadTheSame) {
  SetColor(14, 1);
  PrintText("Hello, island", LineEnd);
  SetColor(7, 0);
  Locate(30, 75);
  PrintText("\xC9\xCD\xBB!", NoLineEnd);

  const ScreenText fromPage = Shown();
  const ScreenText fromFrame = ReadFrame(ShownFrame());
  EXPECT_EQ(fromPage.Text(),
            "Hello, island" + std::string(29, '\n') + std::string(74, ' ') + "\xC9\xCD\xBB!");
  EXPECT_EQ(fromFrame.Text(), fromPage.Text());
  for (int column : {1, 13, 14}) {
    EXPECT_EQ(fromFrame.At(1, column).foreground, fromPage.At(1, column).foreground);
    EXPECT_EQ(fromFrame.At(1, column).background, fromPage.At(1, column).background);
  }
  EXPECT_EQ(fromPage.At(1, 13).foreground, 14);
  EXPECT_EQ(fromPage.At(1, 13).background, 1);
  EXPECT_EQ(fromPage.At(1, 14).background, 0);  // a blank cell of the cleared page
}

struct InverseCase {
  const char* name;
  int screenBackground;  // the colour that covers most of the screen
  int foreground, background;
  unsigned char printed;  // one of a glyph pair that are each other's inverse
};

void PrintTo(const InverseCase& c, std::ostream* out) { *out << c.name; }

class InversePair : public FreshScreen, public ::testing::WithParamInterface<InverseCase> {};

// A lower half block in 7 on 0 has the same pixels as an upper half block in
// 0 on 7; the reading whose background is more common on the screen wins.
TEST_P(InversePair, ReadsWithTheScreensCommonColourAsBackground) {
  const InverseCase& c = GetParam();
  SetColor(c.foreground, c.screenBackground);
  ClearScreen();
  SetColor(c.foreground, c.background);
  PrintText(std::string(1, char(c.printed)), NoLineEnd);

  const ScreenCell cell = Shown().At(1, 1);
  EXPECT_EQ(cell.ch, c.printed);
  EXPECT_EQ(cell.foreground, c.foreground);
  EXPECT_EQ(cell.background, c.background);
}

INSTANTIATE_TEST_SUITE_P(Pairs, InversePair,
                         ::testing::Values(InverseCase{"LowerHalfOnBlack", 0, 7, 0, 0xDC},
                                           InverseCase{"UpperHalfOnGrey", 7, 0, 7, 0xDF},
                                           InverseCase{"LeftHalfOnBlack", 0, 2, 0, 0xDD}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTextTest, ACellOfOneColourReadsAsASpaceOnThatColour) {
  SetColor(4, 0);
  PrintText("\xDB", NoLineEnd);  // the full block
  const ScreenCell cell = Shown().At(1, 1);
  EXPECT_EQ(cell.ch, ' ');
  EXPECT_EQ(cell.background, 4);
}

TEST_F(ScreenTextTest, PixelsThatAreNoGlyphReadAsAQuestionMark) {
  std::vector<uint32_t> pixels = console::FrameColours(ShownFrame());
  pixels[0] = console::Palette[2];  // one stray dot in cell (1, 1)
  pixels[8] = console::Palette[2];  // two colours in cell (1, 2), then a third
  pixels[9] = console::Palette[5];
  pixels[16] = 0x123456;  // not a palette colour, cell (1, 3)

  const ScreenText screen = ReadPixels(pixels.data(), 640, 480);
  EXPECT_EQ(screen.At(1, 1).ch, '?');
  EXPECT_EQ(screen.At(1, 1).foreground, 2);
  EXPECT_EQ(screen.At(1, 1).background, 0);
  EXPECT_EQ(screen.At(1, 2).ch, '?');
  EXPECT_EQ(screen.At(1, 2).foreground, -1);
  EXPECT_EQ(screen.At(1, 3).ch, '?');
  EXPECT_EQ(screen.At(1, 3).foreground, -1);
  EXPECT_EQ(screen.At(1, 4).ch, ' ');
}

TEST_F(ScreenTextTest, AHalfAndHalfCellThatIsNoGlyphTakesTheLowerColourAsBackground) {
  // Two quarters of each colour, corner to corner: no glyph has that shape.
  // The first pixel's colour must not decide, so each order is a case.
  const int orders[][2] = {{4, 2}, {2, 4}, {15, 1}, {1, 15}};
  for (const auto& order : orders) {
    SCOPED_TRACE(std::to_string(order[0]) + " in the top left quarter, " +
                 std::to_string(order[1]) + " beside it");
    std::vector<uint32_t> pixels = console::FrameColours(ShownFrame());
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        pixels[size_t(y) * 640 + x] = console::Palette[(y < 8) == (x < 4) ? order[0] : order[1]];
    const ScreenCell cell = ReadPixels(pixels.data(), 640, 480).At(1, 1);
    EXPECT_EQ(cell.ch, '?');
    EXPECT_EQ(cell.background, std::min(order[0], order[1]));
    EXPECT_EQ(cell.foreground, std::max(order[0], order[1]));
  }
}

TEST_F(ScreenTextTest, AScreenshotsUnusedTopByteIsIgnored) {
  PrintText("Untitled", NoLineEnd);
  std::vector<uint32_t> pixels = console::FrameColours(ShownFrame());
  for (uint32_t& pixel : pixels) pixel |= 0xFF000000;
  const ScreenText screen = ReadPixels(pixels.data(), 640, 480);
  EXPECT_EQ(screen.Row(1), "Untitled");
  EXPECT_EQ(screen.At(1, 1).foreground, 15);
}

TEST_F(ScreenTextTest, RowsAndTextCutTrailingBlanksAndAtChecksItsRange) {
  Locate(3, 2);
  PrintText("x  ", NoLineEnd);
  const ScreenText screen = Shown();
  EXPECT_EQ(screen.rows, 30);
  EXPECT_EQ(screen.columns, 80);
  EXPECT_EQ(screen.Row(3), " x");
  EXPECT_EQ(screen.Text(), "\n\n x");
  EXPECT_THROW(screen.At(0, 1), std::out_of_range);
  EXPECT_THROW(screen.At(1, 81), std::out_of_range);
}

}  // namespace
