#include <ostream>
#include <string>

#include "console/frames/shown_page.h"
#include "console/screen/screen_print.h"
#include "support/fresh_screen.h"

using namespace console;

namespace {

struct HeldCase {
  const char* name;
  int row;            // where an 80-character text is printed without a line end
  bool oneRowRegion;  // the end prompt's region, row 30 alone
  int expectedRow;    // CursorRow while held
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class HeldCursor : public FreshScreen, public ::testing::WithParamInterface<HeldCase> {};

// CursorRow and CursorColumn name the cell where the next character will be
// drawn, so the next text must land exactly there.
TEST_P(HeldCursor, ReportsTheCellTheNextTextStartsIn) {
  const HeldCase& c = GetParam();
  if (c.oneRowRegion) console::SetPrintRegion(30, 30);
  Locate(c.row, 1);
  PrintText(std::string(80, '='), NoLineEnd);

  EXPECT_EQ(CursorRow(), c.expectedRow);
  EXPECT_EQ(CursorColumn(), 1);
  PrintText("z", NoLineEnd);
  EXPECT_EQ(Shown().At(c.expectedRow, 1).ch, 'z');
  EXPECT_EQ(CursorRow(), c.expectedRow);
  EXPECT_EQ(CursorColumn(), 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, HeldCursor,
                         ::testing::Values(HeldCase{"Row1", 1, false, 2},
                                           HeldCase{"Row28", 28, false, 29},
                                           HeldCase{"Row29", 29, false, 29},
                                           HeldCase{"Row30", 30, false, 29},
                                           HeldCase{"Row30OneRowRegion", 30, true, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CursorWithoutScreen, ReadsAsTheHomeCell) {
  console::ResetConsoleState();
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
}

using CursorTest = FreshScreen;

TEST_F(CursorTest, FollowsLocateAndPrinting) {
  Locate(30, 80);
  EXPECT_EQ(CursorRow(), 30);
  EXPECT_EQ(CursorColumn(), 80);
  Locate(7, 3);
  PrintText("> ", NoLineEnd);
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorColumn(), 5);
}

}  // namespace
