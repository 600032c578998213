// The descriptor that wakes the window's loop from its poll(): written by the
// core's WindowWake hook (a new frame, a stop, a dialog) and by stop signals.
#pragma once

namespace console {

// Opens the descriptor and connects it to the core's hook; false on failure.
bool OpenWakeDescriptor();

int WakeDescriptor();

// Window's thread, after poll() saw the descriptor readable: takes the wakes,
// so the next poll() sleeps until a new one.
void TakeWakes();

}  // namespace console
