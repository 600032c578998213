/*
 * Flattens a screen of cells into one string and keeps the caret as an offset into it, so both
 * change together in Take.
 */
#include "console/access/screen_text_model.h"

#include <algorithm>

namespace console::access {
namespace {

std::u32string TextOf(const ScreenCells& cells) {
  std::u32string text;
  text.reserve(size_t(Rows) * RowLength);
  for (int row = 1; row <= Rows; ++row) {
    if (row > 1) text += U'\n';
    for (int column = 1; column <= Columns; ++column)
      text += cells.cells.empty() ? U' ' : Cp437Unicode[cells.At(row, column).ch];
  }
  return text;
}

}  // namespace

ScreenTextModel::ScreenTextModel() : text_(TextOf(ScreenCells{})) {}

void ScreenTextModel::Take(const ScreenCells& next) {
  if (next.rows != Rows || next.columns != Columns) return;
  text_ = TextOf(next);
  const int row = std::clamp(next.marks.caretRow, 1, Rows);
  // Column Columns + 1 is allowed: a caret past column 80 of row 1 gets offset 80, the line end.
  const int column = std::clamp(next.marks.caretColumn, 1, Columns + 1);
  caret_ = OffsetOf(row, column);
}

}  // namespace console::access
