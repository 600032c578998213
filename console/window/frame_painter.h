// Puts frames on the window with OpenGL. The last frame lives in a texture;
// a new frame uploads only its changed rows, then one quad is drawn.
// Window's thread only, with the window's GL context current.
#pragma once

#include "console/frame.h"

namespace console {

// Brings the texture up to date with frame, sending only the rows that differ
// from the last frame painted, and draws it. Returns false, drawing nothing,
// when the picture is the one painted last.
bool PaintFrame(const Frame& frame);

// Draws the last frame painted again (after an expose or a reshape).
void RepaintFrame();

}  // namespace console
