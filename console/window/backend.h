// The X window layer as the core's start-up uses it: freeglut's window with a
// loop of our own, keys through an X connection of its own, and an error
// dialog drawn as a small X window.
#pragma once

#include "console/program/start.h"

namespace console::xwindow {

const WindowBackend& Backend();

// Whether an X display can be opened, asked quietly: for choosing a view.
bool DisplayReachable();

// The X window's id once the window is shown, 0 before; on the window's
// thread. For a view beside the window that reads it through X itself: the
// accessible view is handed this when it is connected.
unsigned long ShownXWindow();

}  // namespace console::xwindow
