// Size hints with minimum = maximum: a window manager then refuses resizes.
// Bare X ignores them, so the window's reshape handling still puts the size back.
#pragma once

#include <X11/Xlib.h>

namespace console::window {

void HoldWindowSize(::Display* display, Window window, int width, int height);

}  // namespace console::window
