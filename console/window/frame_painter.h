// Puts frames on the window with OpenGL. The back buffer keeps the last frame;
// a new frame draws only its changed runs of rows there and copies the band
// that holds them to the window. Window's thread only, with the window's GL context current.
#pragma once

#include "console/view_seam.h"

namespace console::window {

// Brings the window up to date with frame, sending only the rows that differ
// from the last frame painted. Returns false, drawing nothing, when the
// picture is the one painted last.
bool PaintFrame(const Frame& frame);

// Draws the whole of the last frame painted again (after an expose or a reshape).
void RepaintFrame();

}  // namespace console::window
