// Display modes, the refresh pass and the ring of finished frames.
#pragma once

#include <cstdint>

#include "console/frame.h"

namespace console {

// One pass of the refresh thread's frame step: makes a frame when the display
// is not manual and the shown page changed, then answers a waiting Display.
void RefreshPass();

// The refresh thread's whole loop; returns when a stop is requested.
void RefreshLoop();

// The newest finished frame and its serial number (0 before the first frame).
// The frame stays valid while the window draws it.
const Frame* NewestFrame(uint64_t* serial);

}  // namespace console
