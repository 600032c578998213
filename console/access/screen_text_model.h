// The screen as a screen reader reviews it: 30 rows of 80 characters joined
// by line ends, and the caret. Plain data, no toolkit. What is spoken is not
// read from here but told by the core's reader (Narrator): this text is
// what the review keys move over.
#pragma once

#include <string>

#include "console/view_seam.h"

namespace console::access {

inline constexpr int RowLength = Columns + 1;  // the characters of a row and its line end

class ScreenTextModel {
 public:
  ScreenTextModel();

  // Takes the screen of a newer frame (one of another size, such as the
  // initial 80x25 screen, is not read).
  void Take(const ScreenCells& next);

  const std::u32string& Text() const { return text_; }
  int Caret() const { return caret_; }

  // Offsets of rows: (row - 1) * RowLength + (column - 1).
  static int OffsetOf(int row, int column) { return (row - 1) * RowLength + (column - 1); }

 private:
  std::u32string text_;
  int caret_ = 0;
};

}  // namespace console::access
