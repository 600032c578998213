// The Console's window: created through freeglut, driven by a loop of our own
// that sleeps in poll() until keys, the error dialog, a new frame or a stop
// need it.
#pragma once

namespace console::window {

// Creates the window and runs its event loop on the calling thread until a stop
// is carried out. The key connection must be open (OpenKeyConnection).
void RunWindow(const char* programPath);

// The X window's id once the window is shown, 0 before; on the window's
// thread, or on a thread started after the window is shown.
unsigned long ShownXWindow();

}  // namespace console::window
