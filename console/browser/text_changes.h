// What changed on the screen as text, for the page's live region: in each
// changed row, the span from its first to its last changed character. The
// readout (the countdown, redrawn 30 times a second) is quiet but for its
// leading number changing, once a minute. Pure, tested on the desktop too.
#pragma once

#include <array>
#include <string>

#include "console/view_seam.h"

namespace console::browser {

// Rows of text, row 1 first, as the cells' characters in Unicode.
using ScreenRows = std::array<std::u32string, Rows>;

ScreenRows RowsOf(const ScreenCells& cells);

// What changed from before to after, as one line for the live region; the
// marks are after's.
std::u32string ChangedText(const ScreenRows& before, const ScreenRows& after,
                           const TextMarks& marks);

// text without its spaces at either end.
std::u32string Trimmed(std::u32string text);

}  // namespace console::browser
