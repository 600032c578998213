// The screen as text: each 8x16 cell of a shown frame or page read back as
// the code page 437 glyph drawn there and its two colours, with the caret and
// readout marks. The accessible view and the tests read screens through this
// one routine, so what a screen reader is given is what the tests check.
//
// How a cell reads:
// - one colour only: a space on that colour (foreground = background), so a
//   full block reads as a space too;
// - two colours that form a glyph: that glyph, lowest code first except that
//   printable ASCII wins among identical glyphs; when both the pattern and its
//   inverse are glyphs (half blocks, for one), the background is the colour
//   more common on the whole screen, then in the cell;
// - anything else: '?', on the cell's commonest colour (foreground -1 when
//   the cell holds more than two colours).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/screen/frame.h"
#include "console/screen/page.h"

namespace console {

struct ScreenCell {
  unsigned char ch = ' ';  // code page 437 code; '?' when no glyph matches
  int foreground = 0;      // colour numbers 0..15 (-1 when not a palette colour)
  int background = 0;
  bool operator==(const ScreenCell&) const = default;
};

struct ScreenCells {
  int rows = 0;
  int columns = 0;
  std::vector<ScreenCell> cells;  // rows * columns, row-major
  TextMarks marks;

  const ScreenCell& At(int row, int column) const {  // 1-based, unchecked
    return cells[size_t(row - 1) * columns + (column - 1)];
  }
};

// The pixel reader, for pictures (screenshots, a page's pixels in tests).
// Values are colour numbers; any value above 15 stands for a colour outside
// the palette (and reads as -1).
ScreenCells ReadCells(const uint8_t* values, int width, int height);

// A frame or page as text, from its cell record: each written cell reads as
// the pixel reader reads the pixels it drew. One without a record (page.h)
// is read from its pixels.
ScreenCells ReadScreenCells(const Frame& frame);
ScreenCells ReadScreenCells(const Page& page);

// Reads text rows first..last (1-based) of frame into cells, which must
// already have the frame's size; the rest of cells is left as it is. The
// whole-screen colour counts that settle a cell read both ways round are
// taken from the whole frame, so a row reads as in a whole-screen read.
void ReadRowsInto(const Frame& frame, int first, int last, ScreenCells* cells);

// The cells of frames read one after another, as a view that follows the
// screen reads them: only the text rows whose stamps differ from the last
// frame read are read again, so a countdown's pass costs one row, not a
// screen. Blank cells of the given size until the first frame.
class ChangedRowReader {
 public:
  explicit ChangedRowReader(int rows = 0, int columns = 0);
  const ScreenCells& Read(const Frame& frame);
  const ScreenCells& Cells() const { return cells_; }
  // Whether the last Read read text row (1-based) again: the rows a view
  // that shows these cells must look at.
  bool RowRead(int row) const { return rowsRead_[size_t(row - 1)] != 0; }
  void Forget() { stamps_.clear(); }  // the next Read reads every row

 private:
  std::vector<uint64_t> stamps_;  // the row stamps of the last frame read
  std::vector<uint8_t> rowsRead_;
  ScreenCells cells_;
};

}  // namespace console
