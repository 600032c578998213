// The Console's window: created through freeglut, driven by an 8-ms tick that
// takes keys, serves the error dialog and shows the newest frame.
#pragma once

namespace console {

// Creates the window and runs its event loop on the calling thread until a stop
// is carried out. The key connection must be open (OpenKeyConnection).
void RunWindow(const char* programPath);

}  // namespace console
