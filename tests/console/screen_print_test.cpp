/*
 * Pins down where printed text lands on the text screen: when a text moves to the next row before
 * it starts, how it runs on over several rows, how a full row waits for its line end, and which
 * colours its cells get. Each test drives the console's free functions, then reads the outcome
 * back through Shown() and the cursor queries. Cursor, hold and colours carry over from call to
 * call within a test, so the order of the calls is part of what is checked. Tests that call no
 * Locate expect printing to start in row 1, column 1.
 */
#include <ostream>
#include <string>

#include "support/fresh_screen.h"

using namespace console;

namespace {

// A text whose characters show where each one landed: "abc...zabc...".
std::string Letters(int length) {
  std::string text;
  // Since 26 does not divide 80, the character at index 80 is 'c', so a text that continues on the
  // next row can be told from one that starts over.
  for (int i = 0; i < length; ++i) text += char('a' + i % 26);
  return text;
}

using PrintTextTest = FreshScreen;

struct WrapCase {
  int column;  // where the text starts
  int length;
  int expectedRow;  // where its first character lands
  int expectedColumn;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrapCase.
void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << c.length << " characters at column " << c.column;
}

class WholeItemWrap : public FreshScreen, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WholeItemWrap, StartsOnTheNextRowOnlyWhenTheTextDoesNotFit) {
  const WrapCase& c = GetParam();
  Locate(4, c.column);
  const std::string text = Letters(c.length);
  PrintText(text, NoLineEnd);

  const ScreenText screen = Shown();
  // For a start in column 3 this is 2, leaving 78 characters to compare on that row. For the
  // 120-character text it is 0, and only the first 80 are compared.
  const int blank = c.expectedColumn - 1;
  EXPECT_EQ(screen.Row(c.expectedRow), std::string(blank, ' ') + text.substr(0, 80 - blank));
  // A text that moved down must leave nothing behind on the row it was aimed at.
  if (c.expectedRow == 5) {
    EXPECT_EQ(screen.Row(4), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeItemWrap,
    // clang-format off
    ::testing::Values(WrapCase{3, 78, 4, 3},    // ends exactly in column 80
                      WrapCase{3, 79, 5, 1},    // one too many
                      WrapCase{80, 1, 4, 80},   // the last cell alone
                      WrapCase{80, 2, 5, 1},
                      WrapCase{1, 80, 4, 1},    // column 1 never wraps first
                      WrapCase{1, 120, 4, 1},
                      WrapCase{40, 100, 5, 1}));  // longer than a row: wraps, then continues
// clang-format on

TEST_F(PrintTextTest, ALongTextContinuesOnTheNextRow) {
  PrintText(Letters(100), NoLineEnd);
  const ScreenText screen = Shown();
  EXPECT_EQ(screen.Row(1), Letters(80));
  EXPECT_EQ(screen.Row(2), Letters(100).substr(80));
  // 100 - 80 = 20 characters lie on row 2, so the next one goes to column 21.
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 21);
}

TEST_F(PrintTextTest, ARowFilledByPiecesThenALineEndGoesToTheNextRow) {
  // Eight pieces of ten fill the 80 columns exactly, and the line end after them must lead to row
  // 2, not row 3.
  for (int piece = 0; piece < 8; ++piece) PrintText(std::string(10, char('0' + piece)), NoLineEnd);
  PrintText("", LineEnd);
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
  PrintText("next", LineEnd);

  const ScreenText screen = Shown();
  EXPECT_EQ(screen.Row(1).size(), 80u);
  EXPECT_EQ(screen.Row(2), "next");
  EXPECT_EQ(CursorRow(), 3);
}

struct FullRowCase {
  const char* name;
  bool lineEnd;          // of the 80-character text
  const char* nextText;  // printed with a line end after it
  int nextTextRow;
  int cursorRowAfter;
};

void PrintTo(const FullRowCase& c, std::ostream* out) { *out << c.name; }

class FullRow : public FreshScreen, public ::testing::WithParamInterface<FullRowCase> {};

// A held row uses the next line end to move to row 7, so an empty line after it stops there. If
// the row's own line end has already moved the cursor to row 7, the empty line goes on to row 8.
TEST_P(FullRow, TakesExactlyOneLineEnd) {
  const FullRowCase& c = GetParam();
  Locate(6, 1);
  PrintText(Letters(80), c.lineEnd);
  PrintText(c.nextText, LineEnd);

  const ScreenText screen = Shown();
  EXPECT_EQ(screen.Row(6), Letters(80));
  EXPECT_EQ(screen.Row(c.nextTextRow), c.nextText);
  EXPECT_EQ(screen.Row(c.cursorRowAfter), "");
  EXPECT_EQ(CursorRow(), c.cursorRowAfter);
  EXPECT_EQ(CursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullRow,
                         ::testing::Values(FullRowCase{"WithLineEndThenText", true, "after", 7, 8},
                                           FullRowCase{"HeldThenText", false, "after", 7, 8},
                                           FullRowCase{"WithLineEndThenEmptyLine", true, "", 7, 8},
                                           FullRowCase{"HeldThenEmptyLine", false, "", 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintTextTest, AnEmptyTextWithoutLineEndKeepsTheHold) {
  PrintText(Letters(80), NoLineEnd);
  PrintText("", NoLineEnd);
  PrintText("z", NoLineEnd);
  const ScreenText screen = Shown();
  EXPECT_EQ(screen.Row(1), Letters(80));
  EXPECT_EQ(screen.Row(2), "z");
}

TEST_F(PrintTextTest, LocateEndsTheHold) {
  PrintText(Letters(80), NoLineEnd);
  // Z must replace the 'e' in column 5; a hold still in force would show up as text on row 2.
  Locate(1, 5);
  PrintText("Z", NoLineEnd);
  EXPECT_EQ(Shown().Row(1), "abcdZ" + Letters(80).substr(5));
  EXPECT_EQ(Shown().Row(2), "");
}

TEST_F(PrintTextTest, PaintsOnlyTheCellsItWritesInTheColoursInForce) {
  // Clearing with background 4 makes the cells on either side differ from the printed background
  // 1, so painting too wide is noticed.
  SetColor(std::nullopt, 4);
  ClearScreen();
  SetColor(2, 1);
  Locate(5, 10);
  PrintText("ab", NoLineEnd);

  const ScreenText screen = Shown();
  for (int column : {10, 11}) {
    EXPECT_EQ(screen.At(5, column).foreground, 2);
    EXPECT_EQ(screen.At(5, column).background, 1);
  }
  EXPECT_EQ(screen.At(5, 9).background, 4);
  EXPECT_EQ(screen.At(5, 12).background, 4);
  EXPECT_EQ(screen.Row(5), std::string(9, ' ') + "ab");
}

TEST_F(PrintTextTest, SetColorKeepsTheColourLeftOut) {
  SetColor(2, 1);
  SetColor(std::nullopt, 4);
  PrintText("x", NoLineEnd);
  SetColor(14);
  PrintText("y", NoLineEnd);

  const ScreenText screen = Shown();
  EXPECT_EQ(screen.At(1, 1).foreground, 2);
  EXPECT_EQ(screen.At(1, 1).background, 4);
  EXPECT_EQ(screen.At(1, 2).foreground, 14);
  EXPECT_EQ(screen.At(1, 2).background, 4);
}

TEST_F(PrintTextTest, EveryByteIsDrawnWithItsCodePage437Glyph) {
  const std::string box = "\xC9\xCD\xBB\x01\x7F";
  PrintText(box, NoLineEnd);
  const ScreenText screen = Shown();
  // The cast matters where char is signed: 0xC9 would otherwise compare as a negative number.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.At(1, i + 1).ch, (unsigned char)box[i]) << i;
}

}  // namespace
