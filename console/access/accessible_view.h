// The accessible view: the window's screen as text for the player's own
// screen reader, through ATK and the AT-SPI bridge. It runs on a thread of
// its own, the only one that touches ATK or GLib, and starts only where an
// accessibility bus can be reached; elsewhere it costs nothing.
#pragma once

namespace console {

// Connects the view to the window layer and the frame pool; call once,
// before RunConsole. xWindow gives the X id of the shown window (the X
// layer's ShownXWindow); the view asks it on the window's thread when told
// that the window is shown.
void ConnectAccessibleView(unsigned long (*xWindow)());

}  // namespace console
