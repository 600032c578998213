// The terminal's own signals: SIGWINCH (the terminal resized) and SIGTSTP
// from outside (kill -TSTP; Ctrl+Z itself arrives as a key). Each handler
// only notes the signal and wakes the loop, which acts on its own thread.
#pragma once

namespace console::terminal {

// Before ncurses starts, so that it installs no handlers of its own for them.
void InstallTerminalSignals();

// Loop: whether the signal came since the last call.
bool TakeResized();
bool TakeSuspendAsked();

// Ctrl+Z's stop, once the terminal has been given back: stops the process
// until fg brings it to the foreground again. False when a stop signal
// (SIGTERM, ...) came meanwhile, so the caller ends instead of retaking.
bool StopUntilInForeground();

}  // namespace console::terminal
