/*
 * Turns an error into a grid of text cells, finds the button under a pixel and paints the grid.
 * LayOutDialog fixes the size, the lines and both buttons' cells; ButtonAt and DrawDialog read
 * that same layout, so a click matches the button as drawn. Rows and columns count from 1, strings
 * and pixels from 0, hence the shifts by one.
 */
#include "console/dialog/error_dialog_layout.h"

#include <algorithm>
#include <string>

#include "console/dialog/error_dialog.h"
#include "console/screen/screen_draw.h"

namespace console {
namespace {

constexpr int Margin = 2;  // columns left and right of the text
const std::string YesLabel = "  Yes  ", NoLabel = "  No   ";

ButtonCells Place(DialogButton button, int row, int firstColumn, const std::string& label) {
  return {button, row, firstColumn, firstColumn + static_cast<int>(label.size()) - 1};
}

bool Inside(const ButtonCells& cells, int row, int column) {
  return row == cells.row && column >= cells.firstColumn && column <= cells.lastColumn;
}

}  // namespace

DialogLayout LayOutDialog(int errorCode, int stepNumber) {
  DialogLayout layout;
  layout.lines = {""};
  // Split by hand: a string stream would bring the whole of the C++ locale
  // machinery into the browser's module for these few lines.
  const std::string text = ErrorDialogText(errorCode, stepNumber);
  // A last line without a newline ends at text.size(), so start moves past the end and the loop
  // stops.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    layout.lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  layout.lines.push_back("");
  // The buttons and the gap between them set the least width, 7 + 7 + 4 = 18, however short the
  // text.
  size_t widest = YesLabel.size() + NoLabel.size() + 4;
  for (const std::string& line : layout.lines) widest = std::max(widest, line.size());
  // The lines are measured before they get their left margin, so both margins are added here: 21
  // characters give 25 columns.
  layout.columns = static_cast<int>(widest) + 2 * Margin;
  for (std::string& line : layout.lines)
    if (!line.empty()) line = std::string(Margin, ' ') + line;
  // Buttons on their own row, centred, four columns apart.
  const int buttonRow = static_cast<int>(layout.lines.size()) + 1;
  const int buttonsWidth = static_cast<int>(YesLabel.size() + NoLabel.size()) + 4;
  // With 25 columns, Yes starts at 7 / 2 + 1 = 4 and ends at 10; No starts at 15.
  const int yesColumn = (layout.columns - buttonsWidth) / 2 + 1;
  layout.yes = Place(DialogButton::Yes, buttonRow, yesColumn, YesLabel);
  layout.no = Place(DialogButton::No, buttonRow, layout.yes.lastColumn + 5, NoLabel);
  std::string buttons(layout.columns, ' ');
  buttons.replace(layout.yes.firstColumn - 1, YesLabel.size(), YesLabel);
  buttons.replace(layout.no.firstColumn - 1, NoLabel.size(), NoLabel);
  layout.lines.push_back(buttons);
  layout.lines.push_back("");
  layout.rows = static_cast<int>(layout.lines.size());
  return layout;
}

DialogButton ButtonAt(const DialogLayout& layout, int x, int y) {
  // Division rounds toward zero, so without this test x = -1 would count as column 1.
  if (x < 0 || y < 0) return DialogButton::Neither;
  const int row = y / CellHeight + 1, column = x / CellWidth + 1;
  if (Inside(layout.yes, row, column)) return DialogButton::Yes;
  if (Inside(layout.no, row, column)) return DialogButton::No;
  return DialogButton::Neither;
}

Page DrawDialog(const DialogLayout& layout) {
  Page page = MakePage(layout.columns * CellWidth, layout.rows * CellHeight, DialogText,
                       DialogBackground, layout.rows);
  for (int row = 1; row <= layout.rows; ++row) {
    const std::string& line = layout.lines[row - 1];
    for (int column = 1; column <= layout.columns; ++column) {
      const bool button = Inside(layout.yes, row, column) || Inside(layout.no, row, column);
      page.foreground = button ? DialogButtonText : DialogText;
      page.background = button ? DialogButtonBackground : DialogBackground;
      // Lines may be shorter than the grid, so spaces paint the rest in the background colour.
      DrawCharacter(page, row, column,
                    column <= static_cast<int>(line.size()) ? line[column - 1] : ' ');
    }
  }
  return page;
}

}  // namespace console
