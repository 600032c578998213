// The process entry of the Console: start-up in its order, the window's event
// loop on the calling thread, and the exit once a stop has been carried out.
#pragma once

namespace console {

// Runs game on the game thread. Returns the process exit code.
int RunConsole(const char* programPath, void (*game)());

}  // namespace console
