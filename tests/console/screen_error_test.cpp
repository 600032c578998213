/*
 * Checks that a failing screen operation raises an error and leaves the page untouched, and that
 * operations do nothing until that error is cleared. The tests start from the same prepared
 * screen, take a snapshot of the page where they need one, run the calls and compare pixels,
 * colours, cursor, hold and region. The error state outlives the call that raised it, so a test
 * that wants to go on drawing must call ClearError first.
 */
#include <functional>
#include <ostream>
#include <string>

#include "console/frames/shown_page.h"
#include "console/screen/screen_print.h"
#include "support/fresh_screen.h"

using namespace console;

namespace {

// Everything an operation could change: the pixels and the text state.
void ExpectSamePage(const console::Page& before, const console::Page& after) {
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_TRUE(after.pixels == before.pixels) << "pixels changed";
  EXPECT_EQ(after.foreground, before.foreground);
  EXPECT_EQ(after.background, before.background);
  EXPECT_EQ(after.row, before.row);
  EXPECT_EQ(after.column, before.column);
  EXPECT_EQ(after.held, before.held);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.bottom, before.bottom);
}

// A screen with something on it, colours set and the cursor mid-row.
class ScreenErrors : public FreshScreen {
 protected:
  void SetUp() override {
    FreshScreen::SetUp();
    SetColor(2, 1);
    Locate(5, 7);
    // "before" takes columns 7 to 12 of row 5, so the cursor is left in column 13, which the tests
    // below count on.
    PrintText("before", NoLineEnd);
  }
};

struct BadCall {
  const char* name;
  // Stored rather than run at once, so that the call happens inside the test body, after SetUp has
  // made the screen.
  std::function<void()> call;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const BadCall& c, std::ostream* out) { *out << c.name; }

class OutOfRange : public ScreenErrors, public ::testing::WithParamInterface<BadCall> {};

TEST_P(OutOfRange, IsError5AndChangesNothing) {
  const console::Page before = console::SnapshotShownPage();
  GetParam().call();
  EXPECT_EQ(console::PendingError(), IllegalFunctionCall);
  ExpectSamePage(before, console::SnapshotShownPage());
}

// Many cases sit one step outside a limit, such as colour 16, row 31 or column 81. SetColor(7, 99)
// pairs a good value with a bad one, so storing the foreground before checking the background
// would show up as a changed page.
INSTANTIATE_TEST_SUITE_P(
    Calls, OutOfRange,
    ::testing::Values(
        BadCall{"ForegroundAbove15", [] { SetColor(16); }},
        BadCall{"NegativeForeground", [] { SetColor(-1, 0); }},
        BadCall{"BackgroundAbove15", [] { SetColor(std::nullopt, 16); }},
        BadCall{"GoodForegroundBadBackground", [] { SetColor(7, 99); }},
        BadCall{"Row0", [] { Locate(0, 1); }}, BadCall{"Row31", [] { Locate(31, 1); }},
        BadCall{"Column0", [] { Locate(1, 0); }}, BadCall{"Column81", [] { Locate(30, 81); }},
        BadCall{"CopyFromPage2", [] { CopyPage(2, 0); }},
        BadCall{"CopyToNegativePage", [] { CopyPage(0, -1); }},
        BadCall{"PictureWithoutValues", [] { PrintFormatted("###", {}, LineEnd); }},
        BadCall{"PictureWithoutField", [] { PrintFormatted("none", {1.0}, LineEnd); }},
        BadCall{"RegionRow0", [] { console::SetPrintRegion(0, 30); }},
        BadCall{"RegionTopPastBottom", [] { console::SetPrintRegion(30, 29); }},
        BadCall{"RegionRow31", [] { console::SetPrintRegion(1, 31); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenErrors, WhileAnErrorIsPendingEveryOperationDoesNothing) {
  CopyPage(0, 1);
  const console::Page before = console::SnapshotShownPage();
  RaiseError(SubscriptOutOfRange);

  SetScreenMode();
  SetColor(3, 4);
  ClearScreen();
  Locate(9, 9);
  PrintText("during", LineEnd);
  PrintFormatted("###", {5}, LineEnd);
  CopyPage(1, 0);
  console::SetPrintRegion(30, 30);
  Locate(99, 99);  // would be error 5, but the first error of the step wins

  ExpectSamePage(before, console::SnapshotShownPage());
  EXPECT_EQ(CursorRow(), 5);  // readers still answer
  EXPECT_EQ(CursorColumn(), 13);
  EXPECT_EQ(console::PendingError(), SubscriptOutOfRange);
}

// Had the skipped copy made page 1, it would hold "before", and the last copy would bring that
// text back onto the cleared screen.
TEST_F(ScreenErrors, ACopyWhileAnErrorIsPendingMakesNoPage) {
  RaiseError(IllegalFunctionCall);
  CopyPage(0, 1);
  console::ClearError();
  ClearScreen();
  CopyPage(1, 0);  // page 1 is made now, blank, so nothing comes back
  EXPECT_EQ(Shown().Text(), "");
}

TEST_F(ScreenErrors, OperationsWorkAgainOnceTheErrorIsCleared) {
  Locate(31, 1);
  console::ClearError();
  PrintText("after", NoLineEnd);
  // The failed Locate left the cursor in column 13, right behind "before", so the two words join
  // after six blank columns.
  EXPECT_EQ(Shown().Row(5), "      beforeafter");
  EXPECT_EQ(Shown().At(5, 13).foreground, 2);
}

}  // namespace
