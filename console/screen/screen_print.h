// The print rules on one page: whole-item wrap, the held cursor at the right
// edge, line ends and scrolling of the print-scroll region.
#pragma once

#include <string_view>

#include "console/screen/page.h"

namespace console {

// The cells a print drew, as they stand after it (a scroll moves them up).
// firstRow 0: nothing drawn, or it scrolled away.
struct PrintedCells {
  int firstRow = 0, firstColumn = 0;
  int lastRow = 0, lastColumn = 0;
};

// Prints text at the cursor and then, if lineEnd, one line end. Returns
// whether any pixel was written (a drawn character or a scroll).
bool PrintOnPage(Page& page, std::string_view text, bool lineEnd, PrintedCells* printed = nullptr);

// Cursor to column 1 of the next row, scrolling the region when that row is
// below it. Returns whether it scrolled.
bool LineEndOnPage(Page& page);

// Where the next character would be drawn, counting a held cursor as already
// on the next row (the row a line end would leave it on).
int NextRow(const Page& page);
int NextColumn(const Page& page);

// The Console's own print rule on the written page, under the screen lock:
// limits its print-scroll region to rows top..bottom and puts the cursor at
// (top, 1); the end prompt uses row 30 alone. Rows outside the page, or a top
// row past the bottom row, are error 5.
void SetPrintRegion(int top, int bottom);

}  // namespace console
