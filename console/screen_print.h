// The print rules on one page: whole-item wrap, the held cursor at the right
// edge, line ends and scrolling of the print-scroll region.
#pragma once

#include <string_view>

#include "console/page.h"

namespace console {

// Prints text at the cursor and then, if lineEnd, one line end. Returns
// whether any pixel was written (a drawn character or a scroll).
bool PrintOnPage(Page& page, std::string_view text, bool lineEnd);

// Cursor to column 1 of the next row, scrolling the region when that row is
// below it. Returns whether it scrolled.
bool LineEndOnPage(Page& page);

// Where the next character would be drawn, counting a held cursor as already
// on the next row (the row a line end would leave it on).
int NextRow(const Page& page);
int NextColumn(const Page& page);

}  // namespace console
