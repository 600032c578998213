// The screen as text for the page's mirror (30 rows; only those whose text
// changed are written again) and what changed for its live region: in each
// changed row, the span from its first to its last changed character. The
// readout (the countdown, redrawn 30 times a second) stays current in the
// mirror but is told only when its leading number changes, once a minute.
#pragma once

#include <array>
#include <string>

#include "console/view_seam.h"

namespace console::browser {

// Rows of text, row 1 first, as the cells' characters in Unicode.
using ScreenRows = std::array<std::u32string, Rows>;

ScreenRows RowsOf(const ScreenCells& cells);

// What changed from before to after, as one line for the live region.
std::u32string ChangedText(const ScreenRows& before, const ScreenRows& after,
                           const TextMarks& marks);

// The newest frame, read through the rows that changed: the mirror's rows and
// the live region follow it.
void MirrorFrame(const Frame& frame);

}  // namespace console::browser
