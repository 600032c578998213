// Which of the reader's sayings the transcript writes, as one paragraph. The
// prompt is the command field itself, and the letters typed are spoken as
// their keys are; but a screen reader says only "backspace" for Backspace,
// so what it took back is written. Pure, tested on the desktop too.
#pragma once

#include <string>

#include "console/view_seam.h"

namespace console::browser {

// The paragraph for told; empty when it tells nothing the field does not.
std::string TranscriptLine(const Told& told);

}  // namespace console::browser
