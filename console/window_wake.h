// How the core tells the window's thread that it has work: a new frame, a stop,
// an error dialog to show. The window layer connects the hook to a descriptor
// its loop waits on; with nothing connected (headless runs) waking does nothing.
#pragma once

namespace console {

// wake must be async-signal-safe: a stop signal's handler calls it. nullptr
// disconnects.
void ConnectWindowWake(void (*wake)());

// Any thread, and signal handlers: calls the connected hook, if any.
void WakeWindow();

}  // namespace console
