// The screen as a screen reader is given it: 30 rows of 80 characters joined
// by line ends, the caret, and what changed from one frame to the next. Plain
// data, no toolkit: the accessible objects turn its changes into events.
//
// What raises speech: the cells whose character changed, one span from the
// first to the last changed cell, split where a readout lies between. The
// readout (a number picture such as the countdown, redrawn 30 times a second)
// is a timer: its text stays current for the review keys, but its changes are
// quiet, except that a change of its leading number (a whole minute reached)
// is announced once.
#pragma once

#include <string>
#include <vector>

#include "console/view_seam.h"

namespace console::access {

inline constexpr int RowLength = Columns + 1;  // the characters of a row and its line end

struct TextChange {
  int offset = 0;          // in characters
  std::u32string removed;  // the old text of the span, or empty
  std::u32string inserted;
};

struct FrameChanges {
  std::vector<TextChange> changes;
  bool caretMoved = false;
};

class ScreenTextModel {
 public:
  ScreenTextModel();

  // Takes the screen of a newer frame and says what a listener is told.
  FrameChanges Take(const ScreenCells& next);

  // The screen's text from its first to its last character (or the caret),
  // as changes that remove and insert it again, the readout left out: how a
  // screen reader coming to the window is told what it already shows.
  std::vector<TextChange> Whole() const;

  const std::u32string& Text() const { return text_; }
  int Caret() const { return caret_; }
  const ScreenCells& Cells() const { return cells_; }

  // Offsets of rows: (row - 1) * RowLength + (column - 1).
  static int OffsetOf(int row, int column) { return (row - 1) * RowLength + (column - 1); }

 private:
  ScreenCells cells_;
  std::u32string text_;
  int caret_ = 0;
};

// The leading number of a readout's text (" 9:59.500" gives 9); -1 for none.
int LeadingNumber(const std::u32string& text);

}  // namespace console::access
