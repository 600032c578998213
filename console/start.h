// The process entry of the Console: start-up in its order, the window's event
// loop on the calling thread, and the exit once a stop has been carried out.
#pragma once

namespace console {

// Runs game on the game thread. Returns the process exit code: 0 on every way
// out (EndProgram, the close box, Break, the error dialog's No, the window
// destroyed by another client, SIGTERM, SIGINT, SIGHUP). A failure of X, GLX,
// freeglut or the system does not return: one line on stderr, exit code 1.
int RunConsole(const char* programPath, void (*game)());

}  // namespace console
