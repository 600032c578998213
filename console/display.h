// Display modes, the refresh pass and the ring of finished frames.
#pragma once

#include <cstdint>

#include "console/window_seam.h"  // RefreshLoop, NewestFrame

namespace console {

enum class DisplayMode { Automatic, Switching, Manual };
DisplayMode CurrentDisplayMode();

// One pass of the refresh thread's frame step: makes a frame when the display
// is not manual and the shown page changed, then answers a waiting Display.
void RefreshPass();

// AutoDisplay without its pending-error check: EndProgram puts the display
// back to automatic, so its prompt is shown, whatever the game left pending.
void SetAutomaticDisplay();

// Back to automatic display with no frame seen; for a fresh headless run.
void ResetDisplay();

}  // namespace console
