// The canvas as the window: the newest frame, with the error dialog over it
// while one is shown, painted 1:1. Only the rectangles that differ from the
// picture painted last reach the canvas (changed_bands.h).
#pragma once

#include <optional>

#include "console/view_seam.h"

namespace console::browser {

// The frame to show, painted over what the canvas has.
void PaintPicture(const Frame& frame);

// A picture laid over every frame painted from now on, its top left corner
// at (x, y) in pixels; nullopt takes it away.
struct Overlay {
  Frame picture;
  int x = 0;
  int y = 0;
};
void SetOverlay(std::optional<Overlay> overlay);

}  // namespace console::browser
