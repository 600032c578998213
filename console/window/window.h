// The Console's window: created through freeglut, driven by a loop of our own
// that sleeps in poll() until keys, the error dialog, a new frame or a stop
// need it.
#pragma once

namespace console::xwindow {

// Creates the window and runs its event loop on the calling thread until a stop
// is carried out. The key connection must be open (OpenKeyConnection).
void RunWindow(const char* programPath);

}  // namespace console::xwindow
