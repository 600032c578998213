/*
 * Checks how printing, line ends and clearing move the rows of the 30-row text screen. The fixture
 * labels each row with its own number, so a test can tell from a label where a row went. Rows 1 to
 * 29 scroll while row 30 stays put, until SetPrintRegion makes row 30 a region of its own. The
 * tests print through the console calls, then compare a snapshot from Shown and the cursor
 * position.
 */
#include <ostream>
#include <string>

#include "console/frames/shown_page.h"
#include "console/screen/screen_print.h"
#include "support/fresh_screen.h"

using namespace console;

namespace {

std::string Label(int row) { return "row " + std::to_string(row); }

// Every row labelled with its number, row 30 included.
class Scrolling : public FreshScreen {
 protected:
  void SetUp() override {
    FreshScreen::SetUp();
    for (int row = 1; row <= 30; ++row) {
      Locate(row, 1);
      // NoLineEnd matters here: a line end on row 29 or 30 would scroll the labels already placed.
      PrintText(Label(row), NoLineEnd);
    }
  }
};

struct ScrollCase {
  int row;  // where the line is printed
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << "row " << c.row; }

class LineEndAtTheBottom : public Scrolling, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(LineEndAtTheBottom, ScrollsRowsOneTo29AndSparesRow30) {
  const int row = GetParam().row;
  SetColor(7, 1);
  Locate(row, 1);
  PrintText("new", LineEnd);

  const ScreenText screen = Shown();
  for (int r = 1; r <= 27; ++r) EXPECT_EQ(screen.Row(r), Label(r + 1)) << r;
  // Printed on row 29, "new" covers the first three characters of "row 29" and the scroll carries
  // "new 29" up to row 28. Printed on row 30, it leaves row 29's label whole.
  EXPECT_EQ(screen.Row(28), row == 29 ? "new 29" : Label(29));
  EXPECT_EQ(screen.Row(29), "");
  for (int column = 1; column <= 80; ++column)
    ASSERT_EQ(screen.At(29, column).background, 1) << "the opened row takes the background";
  EXPECT_EQ(screen.Row(30), row == 30 ? "new 30" : Label(30));
  // Column 10 lies past the six characters of the label, so background 0 shows that row 30 was not
  // filled with colour 1.
  EXPECT_EQ(screen.At(30, 10).background, 0);
  EXPECT_EQ(CursorRow(), 29);
  EXPECT_EQ(CursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, LineEndAtTheBottom,
                         ::testing::Values(ScrollCase{29}, ScrollCase{30}));

TEST_F(Scrolling, ALineEndAboveTheBottomRowMovesNothing) {
  Locate(28, 1);
  PrintText("", LineEnd);
  EXPECT_EQ(Shown().Row(1), Label(1));
  EXPECT_EQ(CursorRow(), 29);
}

TEST_F(Scrolling, ATextRunningPastRow29ScrollsAsItGoes) {
  Locate(29, 75);
  PrintText("0123456789", NoLineEnd);  // does not fit: starts on a new row
  const ScreenText screen = Shown();
  EXPECT_EQ(screen.Row(28), Label(29));
  EXPECT_EQ(screen.Row(29), "0123456789");
  EXPECT_EQ(screen.Row(30), Label(30));
}

TEST_F(Scrolling, ClearScreenFillsEveryRowAndHomesTheCursor) {
  SetColor(7, 3);
  ClearScreen();
  const ScreenText screen = Shown();
  EXPECT_EQ(screen.Text(), "");
  EXPECT_EQ(screen.At(30, 80).background, 3);
  EXPECT_EQ(screen.At(1, 1).background, 3);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

using OneRowRegion = Scrolling;

TEST_F(OneRowRegion, ThePromptStandsOnRow30AndALineEndClearsOnlyThatRow) {
  console::SetPrintRegion(30, 30);
  EXPECT_EQ(CursorRow(), 30);
  EXPECT_EQ(CursorColumn(), 1);
  PrintText("Press any key to continue", NoLineEnd);
  EXPECT_EQ(Shown().Row(30), "Press any key to continue");

  SetColor(7, 2);
  PrintText("", LineEnd);
  const ScreenText screen = Shown();
  EXPECT_EQ(screen.Row(30), "");
  EXPECT_EQ(screen.At(30, 1).background, 2);
  for (int r = 1; r <= 29; ++r) EXPECT_EQ(screen.Row(r), Label(r)) << r;
  EXPECT_EQ(CursorRow(), 30);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(OneRowRegion, ALongTextKeepsOnlyItsLastRow) {
  console::SetPrintRegion(30, 30);
  // 82 characters: the 80 a's fill row 30, then "bb" needs a new row and scrolling the one-row
  // region discards the a's.
  PrintText(std::string(80, 'a') + "bb", NoLineEnd);
  EXPECT_EQ(Shown().Row(30), "bb");
  EXPECT_EQ(Shown().Row(29), Label(29));
}

}  // namespace
