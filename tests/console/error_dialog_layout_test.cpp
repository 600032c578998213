/*
 * Draws the error dialog into a page and reads it back as text, then asks which button a pixel
 * belongs to. Both tests start from the layout that LayOutDialog returns and take the button
 * positions from it, so the buttons may move without a change here. The text rows 2 to 4, however,
 * are fixed expectations.
 */
#include "console/dialog/error_dialog_layout.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace console {
namespace {

// Drops leading blanks only, so a row's indentation is free but trailing blanks would fail a
// comparison. A row of nothing but blanks gives an empty string.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

TEST(ErrorDialogLayout, ShowsStepMessageAndQuestionAboveTheButtons) {
  struct Case {
    int code, step;
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {5, 7, "Line:7", "Illegal function call"},
      {9, 123456789, "Line:123456789", "Subscript out of range"},
  };
  for (const Case& c : cases) {
    const DialogLayout layout = LayOutDialog(c.code, c.step);
    const ScreenText text = ReadPage(DrawDialog(layout));
    // Stops here on a wrong height, before any row is read.
    ASSERT_EQ(text.rows, layout.rows);
    EXPECT_EQ(Trimmed(text.Row(2)), c.line);
    EXPECT_EQ(Trimmed(text.Row(3)), c.message);
    EXPECT_EQ(Trimmed(text.Row(4)), "Continue?");
    const std::string buttons = text.Row(layout.yes.row);
    EXPECT_NE(buttons.find("Yes"), std::string::npos) << buttons;
    EXPECT_NE(buttons.find("No"), std::string::npos) << buttons;
    const ScreenCell& yes = text.At(layout.yes.row, layout.yes.firstColumn);
    EXPECT_NE(yes.background, text.At(2, 1).background) << "the buttons stand out";
  }
}

TEST(ErrorDialogLayout, ButtonsAnswerClicksInsideThemOnly) {
  const DialogLayout layout = LayOutDialog(5, 7);
  // Cells count from 1 and pixels from 0, so row 3, column 4 starts at x = 3 * CellWidth, y = 2 *
  // CellHeight.
  auto pixelOf = [](int row, int column) {
    return std::pair{(column - 1) * CellWidth, (row - 1) * CellHeight};
  };
  const ButtonCells& yes = layout.yes;
  const ButtonCells& no = layout.no;
  struct Case {
    const char* what;
    std::pair<int, int> pixel;
    DialogButton button;
  };
  // A cell in column c ends at pixel c * CellWidth - 1, so these cases sit on both sides of an
  // edge.
  const Case cases[] = {
      {"Yes, first pixel", pixelOf(yes.row, yes.firstColumn), DialogButton::Yes},
      {"Yes, last pixel",
       {yes.lastColumn * CellWidth - 1, yes.row * CellHeight - 1},
       DialogButton::Yes},
      {"left of Yes",
       {(yes.firstColumn - 1) * CellWidth - 1, (yes.row - 1) * CellHeight},
       DialogButton::Neither},
      {"No", pixelOf(no.row, no.lastColumn), DialogButton::No},
      {"right of No", pixelOf(no.row, no.lastColumn + 1), DialogButton::Neither},
      {"above No", pixelOf(no.row - 1, no.firstColumn), DialogButton::Neither},
      {"the text", pixelOf(3, 4), DialogButton::Neither},
      {"outside", {-1, -1}, DialogButton::Neither},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ButtonAt(layout, c.pixel.first, c.pixel.second), c.button) << c.what;
  EXPECT_LT(yes.lastColumn, no.firstColumn);
  EXPECT_LE(no.lastColumn, layout.columns);
}

}  // namespace
}  // namespace console
