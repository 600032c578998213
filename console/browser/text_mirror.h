// The screen as text for the page's mirror (30 rows; only those whose text
// changed are written again) and its live region (text_changes.h says what
// it is told).
#pragma once

#include "console/view_seam.h"

namespace console::browser {

// The newest frame, read through the rows that changed.
void MirrorFrame(const Frame& frame);

}  // namespace console::browser
