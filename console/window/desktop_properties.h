// What a desktop needs to know of the window to match it with the program's
// desktop entry: its class, process, host and icon; and the end of the launch
// feedback that started it.
#pragma once

#include <X11/Xlib.h>

namespace console::window {

// Sets WM_CLASS ("morrowvane", "Morrowvane"), WM_CLIENT_MACHINE, _NET_WM_PID and
// _NET_WM_ICON (the compass) on window, and with DESKTOP_STARTUP_ID set, its
// _NET_STARTUP_ID and the startup notification's "remove" message; then
// unsets DESKTOP_STARTUP_ID, so that no program started later reuses it.
void SetDesktopProperties(::Display* display, ::Window window);

}  // namespace console::window
