// The Console's reader of the screen as text: every glyph of code page 437
// back as drawn, in its colours, its Unicode form and back, and the game's
// expected screens (tests/screens) printed and read back row by row.
#include "console/screen/screen_cells.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

#include <set>
#include <string>

#include "../adventure/expected_screen.h"
#include "console/console.h"
#include "console/frames/shown_page.h"
#include "console/frames/page_to_frame.h"
#include "console/screen/cp437_unicode.h"
#include "console/screen/font_cp437.h"
#include "console/screen/frame.h"
#include "support/fresh_screen.h"

namespace {

using console::Cp437Font;

// What a glyph reads as: the code with the same pattern that the reader
// prefers (printable ASCII, then the lower code), and a space for a pattern
// of one colour (a blank or the full block).
unsigned char ExpectedCode(int code) {
  const console::Glyph& glyph = Cp437Font[code];
  bool blank = true, full = true;
  for (uint8_t bits : glyph) blank &= bits == 0, full &= bits == 0xFF;
  if (blank || full) return ' ';
  for (int other = 32; other <= 126; ++other)
    if (Cp437Font[other] == glyph) return other;
  for (int other = 0; other < code; ++other)
    if (Cp437Font[other] == glyph) return other;
  return code;
}

using ScreenCellsTest = FreshScreen;

TEST_F(ScreenCellsTest, EveryGlyphReadsBackInItsColoursFromPageAndFrame) {
  // Ten colour pairs over the 256 codes, so each code meets several pairs.
  const int pairs[][2] = {{7, 0}, {15, 1}, {2, 0},  {0, 7},  {14, 4},
                          {9, 8}, {12, 3}, {5, 10}, {1, 15}, {11, 6}};
  for (const auto& pair : pairs) {
    console::SetColor(pair[0], pair[1]);
    console::ClearScreen();
    for (int code = 0; code < 256; ++code) {
      console::Locate(1 + code / 80, 1 + code % 80);
      console::PrintText(std::string(1, char(code)), console::NoLineEnd);
    }
    const console::Page page = console::SnapshotShownPage();
    console::Frame frame;
    console::PageToFrame(page, &frame);
    // The cell record read as text, and the pixels the same cells drew.
    const console::ScreenCells fromPixels =
        console::ReadCells(page.pixels.data(), page.width, page.height);
    for (const console::ScreenCells& cells :
         {console::ReadScreenCells(page), console::ReadScreenCells(frame), fromPixels}) {
      for (int code = 0; code < 256; ++code) {
        const console::ScreenCell& cell = cells.At(1 + code / 80, 1 + code % 80);
        const unsigned char want = ExpectedCode(code);
        ASSERT_EQ(int(cell.ch), int(want))
            << "code " << code << " in " << pair[0] << " on " << pair[1];
        const bool solid = want == ' ';
        EXPECT_EQ(cell.background, solid && Cp437Font[code][0] == 0xFF ? pair[0] : pair[1])
            << "code " << code;
        if (!solid) {
          EXPECT_EQ(cell.foreground, pair[0]) << "code " << code;
        }
      }
    }
  }
}

TEST(Cp437Unicode, EveryCodeHasItsOwnCharacterAndComesBack) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code) {
    const char32_t character = console::Cp437Unicode[code];
    EXPECT_TRUE(seen.insert(character).second) << "code " << code;
    EXPECT_EQ(console::Cp437FromUnicode(character), code);
  }
  EXPECT_EQ(console::Cp437Unicode['A'], U'A');
  EXPECT_EQ(console::Cp437Unicode[1], U'\u263A');     // the smiling face
  EXPECT_EQ(console::Cp437Unicode[0xDB], U'\u2588');  // the full block
  EXPECT_EQ(console::Cp437FromUnicode(U'\u20AC'), std::nullopt);
  std::string utf8;
  console::AppendUtf8(U'\u2591', &utf8);
  EXPECT_EQ(utf8, "\xE2\x96\x91");
}

// Each expected screen printed with the Console's own operations reads back
// as its file says, characters and colours.
TEST_F(ScreenCellsTest, AFollowingReaderReadsEachFrameAsAWholeReadWould) {
  console::SetColor(7, 0);
  console::ClearScreen();
  console::Locate(2, 5);
  console::PrintText("FIRST", console::NoLineEnd);
  console::CopyPage(0, 1);
  console::Frame frame;
  console::ChangedRowReader reader;
  const auto print = [](int row, int column, const char* text) {
    console::Locate(row, column);
    console::PrintText(text, console::NoLineEnd);
  };

  // Each step changes the screen through the Console, and the frame is
  // remade from the page as the pool remakes its slots; the reader, fed frame
  // after frame, must read it as a fresh whole-screen read of its pixels does
  // (no stale row, the new size), and read again only rows that changed.
  const std::tuple<const char*, std::function<void()>, int> steps[] = {
      {"the first frame", [] {}, 30},
      {"nothing changed", [] {}, 0},
      {"one row", [&] { print(4, 1, "\xDC\xDF HALF"); }, 1},
      {"the last row", [&] { print(30, 70, "LAST"); }, 1},
      {"the saved page back", [] { console::CopyPage(1, 0); }, 2},
      // Rows move up with their stamps: blank rows onto blank rows read
      // nothing; rows 1 and 2 (FIRST moved up), 28 ("UP") and 29 are read.
      {"a scroll",
       [] {
         console::Locate(29, 1);
         console::PrintText("UP", console::LineEnd);
       },
       4},
      {"a smaller frame", [] { console::CreateInitialScreen(); }, 25},
      {"after Forget", [&] { reader.Forget(); }, 25},
      {"a frame without a record",
       [&] {
         console::Frame bare = frame;
         bare.rowWrites.clear();
         frame = bare;
       },
       25},
  };
  for (const auto& [what, change, rowsRead] : steps) {
    change();
    if (std::string(what) != "a frame without a record")
      console::PageToFrame(console::SnapshotShownPage(), &frame);
    const console::ScreenCells& followed = reader.Read(frame);
    const console::ScreenCells whole =
        console::ReadCells(frame.pixels.data(), frame.width, frame.height);
    EXPECT_EQ(followed.rows, whole.rows) << what;
    EXPECT_EQ(followed.columns, whole.columns) << what;
    EXPECT_TRUE(followed.cells == whole.cells) << what;
    int read = 0;
    for (int row = 1; row <= followed.rows; ++row) read += reader.RowRead(row);
    EXPECT_EQ(read, rowsRead) << what;
  }
}

TEST_F(ScreenCellsTest, TheExpectedScreensReadBackRowByRow) {
  // Every screen file (map.txt is the island's map, not a screen).
  DIR* folder = opendir(MORROWVANE_SCREENS_DIR);
  ASSERT_NE(folder, nullptr);
  int screens = 0;
  while (dirent* entry = readdir(folder)) {
    std::string name = entry->d_name;
    if (name.size() < 5 || name.substr(name.size() - 4) != ".txt" || name == "map.txt") continue;
    name.resize(name.size() - 4);
    const ExpectedScreen expected = ExpectedScreen::Read(name);
    console::SetColor(expected.foreground, expected.background);
    console::ClearScreen();
    // Each cell in the colours the file gives it, spans included; an open
    // row (the countdown) is left blank.
    for (int row = 1; row <= ExpectedScreen::Height; ++row) {
      if (expected.IsOpen(row)) continue;
      const std::string text = expected.Row(row) + std::string(80 - expected.Row(row).size(), ' ');
      for (int column = 1; column <= ExpectedScreen::Width; ++column) {
        const CellColours colours = expected.Colours(row, column);
        console::SetColor(colours.foreground, colours.background);
        console::Locate(row, column);
        console::PrintText(text.substr(column - 1, 1), console::NoLineEnd);
      }
    }
    const console::ScreenCells cells = console::ReadScreenCells(console::SnapshotShownPage());
    for (int row = 1; row <= ExpectedScreen::Height; ++row) {
      if (expected.IsOpen(row)) continue;
      std::string read;
      for (int column = 1; column <= cells.columns; ++column) {
        const console::ScreenCell& cell = cells.At(row, column);
        const CellColours colours = expected.Colours(row, column);
        read += char(cell.ch);
        EXPECT_EQ(cell.background, colours.background) << name << " row " << row;
        if (cell.ch != ' ') {
          EXPECT_EQ(cell.foreground, colours.foreground) << name;
        }
      }
      read.erase(read.find_last_not_of(' ') + 1);
      EXPECT_EQ(read, expected.Row(row)) << name << " row " << row;
    }
    ++screens;
  }
  closedir(folder);
  EXPECT_GE(screens, 20);
}

}  // namespace
