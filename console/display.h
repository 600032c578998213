// Display modes, the refresh pass and the ring of finished frames.
#pragma once

#include <cstdint>

#include "console/frame.h"

namespace console {

// The refresh thread's body; returns once a stop is requested.
void RefreshLoop();

// The newest finished frame and its serial number (0 before the first frame).
// The frame stays valid until the reader's next call. One reader: the
// window's thread.
const Frame* NewestFrame(uint64_t* serial);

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
