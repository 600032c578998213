// The accessible view: the window's screen as text for the player's own
// screen reader, through ATK and the AT-SPI bridge. It runs on a thread of
// its own, the only one that touches ATK or GLib, and starts only where an
// accessibility bus can be reached; elsewhere it costs nothing.
#pragma once

#include "console/view_seam.h"

namespace console::access {

// Connects the view to the window view and the frame pool; call once,
// before RunConsole. window is the window view's watch (its Watch()), asked
// on the view's own thread.
void ConnectAccessibleView(const WindowWatch& window);

}  // namespace console::access
