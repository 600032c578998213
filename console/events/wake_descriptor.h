// The descriptor that wakes a view's loop from its poll(): written for a
// new frame, a stop, an error dialog to show, and by the stop signals. The
// core owns it, so any loop that can watch a descriptor can be woken.
#pragma once

namespace console {

// At start-up, before the stop signals; false on failure (errno says why).
// Until then waking does nothing, as in a run without a view.
bool OpenWakeDescriptor();

// Any thread, and signal handlers: one write() to the descriptor, errno kept.
void WakeLoop();

// For the loop's poll(); -1 before OpenWakeDescriptor.
int WakeDescriptor();

// The loop's thread, after poll() saw the descriptor readable: takes the wakes,
// so the next poll() sleeps until a new one.
void TakeWakes();

}  // namespace console
