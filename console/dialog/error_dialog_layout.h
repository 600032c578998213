// What the error dialog shows and where its buttons are, on a grid of 8x16
// cells drawn with the Console's own font, so its picture reads back as text.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen/page.h"

namespace console {

// Black on light grey; the buttons, and a caption row that a view draws
// above the box, white on blue.
inline constexpr int DialogText = Black, DialogBackground = LightGrey;
inline constexpr int DialogButtonText = White, DialogButtonBackground = Blue;

enum class DialogButton { Neither, Yes, No };

struct ButtonCells {
  DialogButton button = DialogButton::Neither;
  int row = 0;          // 1-based cell row
  int firstColumn = 0;  // 1-based, inclusive
  int lastColumn = 0;
};

struct DialogLayout {
  int columns = 0;
  int rows = 0;
  std::vector<std::string> lines;  // row by row, from row 1
  ButtonCells yes;
  ButtonCells no;
};

DialogLayout LayOutDialog(int errorCode, int stepNumber);

// The button under the pixel (x, y) of the dialog, if any.
DialogButton ButtonAt(const DialogLayout& layout, int x, int y);

// The dialog's picture: a page of layout.columns x layout.rows cells.
Page DrawDialog(const DialogLayout& layout);

}  // namespace console
