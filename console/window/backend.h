// The X window layer as the core's start-up uses it: freeglut's window with a
// loop of our own, keys through an X connection of its own, and an error
// dialog drawn as a small X window.
#pragma once

#include <cstdint>
#include <vector>

#include "console/view_seam.h"

namespace console::window {

const ViewBackend& Backend();

// The shown window for a listener beside it (the accessible view), which
// thereby needs nothing of X.
const WindowWatch& Watch();

// One size of the window's icon: width x height colour numbers of the
// palette, row-major, top row first.
struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> colours;
};
// The icon the desktop shows for the window, one picture per size; before
// RunConsole. Without it the window has none.
void SetIcon(std::vector<IconPicture> pictures);

}  // namespace console::window
