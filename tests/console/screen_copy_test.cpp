/*
 * Exercises CopyPage between page 0, which the tests print on and read back, and page 1, which
 * serves as the saved copy. A copy brings the drawn picture across but leaves the cursor, the
 * colours and a held line end as they were. Page 1 comes into being when a copy between two
 * different pages first names it, and pages of unequal size are refused with error 5.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "console/events/console_flags.h"
#include "console/frames/shown_page.h"
#include "support/fresh_screen.h"

using namespace console;

namespace {

using CopyPageTest = FreshScreen;

TEST_F(CopyPageTest, SavesAndRestoresThePixelsAndLeavesTheCursorAlone) {
  SetColor(7, 0);
  PrintText("the entry screen", LineEnd);
  PrintText("> ", NoLineEnd);
  CopyPage(0, 1);
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 3);

  PrintText("TYPED", LineEnd);
  Locate(2, 32);
  SetColor(2, 1);
  PrintText("countdown", NoLineEnd);
  CopyPage(1, 0);

  const ScreenText screen = Shown();
  EXPECT_EQ(screen.Text(), "the entry screen\n>");
  EXPECT_EQ(CursorRow(), 2);
  // "countdown" starts in column 32 and has 9 letters, so the cursor stands in 32 + 9 = 41 and the
  // copy must not move it.
  EXPECT_EQ(CursorColumn(), 41);
  PrintText("x", NoLineEnd);  // colours stay those of page 0
  EXPECT_EQ(Shown().At(2, 41).foreground, 2);
  EXPECT_EQ(Shown().At(2, 41).background, 1);
}

// Eighty characters fill row 1 and leave its line end owed. If the restore dropped that hold, "z"
// would not start row 2.
TEST_F(CopyPageTest, RestoringKeepsTheHold) {
  PrintText(std::string(80, '-'), NoLineEnd);
  CopyPage(0, 1);
  CopyPage(1, 0);
  PrintText("z", NoLineEnd);
  EXPECT_EQ(Shown().Row(2), "z");
}

TEST_F(CopyPageTest, PageOneIsMadeOnFirstUseWithEveryPixelZero) {
  SetColor(7, 4);
  ClearScreen();
  PrintText("gone", NoLineEnd);
  CopyPage(1, 0);

  const console::Page page = console::SnapshotShownPage();
  EXPECT_EQ(page.width, 640);
  EXPECT_EQ(page.height, 480);
  // The page was filled with colour 4 before the copy, so a copy that did nothing would fail this
  // count.
  EXPECT_EQ(std::count(page.pixels.begin(), page.pixels.end(), 0), 640 * 480);
  EXPECT_FALSE(console::ErrorPending());
}

TEST_F(CopyPageTest, CopyingAPageToItselfDoesNothing) {
  PrintText("stays", NoLineEnd);
  CopyPage(0, 0);
  CopyPage(1, 1);  // names page 1 but copies nothing, so page 1 is still unmade
  CopyPage(1, 0);
  EXPECT_EQ(Shown().Text(), "");
  EXPECT_FALSE(console::ErrorPending());
}

TEST(CopyPageSizes, PagesOfDifferentSizesAreError5AndChangeNothing) {
  console::ResetConsoleState();
  console::CreateInitialScreen();
  CopyPage(0, 1);  // page 1 takes the initial screen's 640x400
  SetScreenMode();
  PrintText("kept", NoLineEnd);

  for (auto [from, to] : {std::pair{1, 0}, std::pair{0, 1}}) {
    CopyPage(from, to);
    EXPECT_EQ(console::PendingError(), IllegalFunctionCall);
    // A pending error turns later operations into no-ops, so without this the second direction
    // would not be tested.
    console::ClearError();
  }
  EXPECT_EQ(ReadPage(console::SnapshotShownPage()).Text(), "kept");
  console::ResetConsoleState();
}

}  // namespace
