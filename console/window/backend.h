// The X window layer as the core's start-up uses it: freeglut's window with a
// loop of our own, keys through an X connection of its own, and an error
// dialog drawn as a small X window.
#pragma once

#include "console/program/start.h"

namespace console::xwindow {

const WindowBackend& Backend();

}  // namespace console::xwindow
