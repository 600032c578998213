// The screen as text for the page's mirror (30 rows, only those whose text
// changed are written again) and what changed for its live region, by the
// accessible view's rules: the countdown's changes are quiet, but for a whole
// minute reached.
#pragma once

#include "console/frames/frame.h"

namespace console::browser {

void MirrorFrame(const Frame& frame);

}  // namespace console::browser
