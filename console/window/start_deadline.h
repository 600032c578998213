// Start-up waits in Xlib for the X server's answers (both connections,
// glutInit, the window). A server that accepts a connection and never
// answers would hold it for good: past the deadline that is a failure.
#pragma once

namespace console::window {

inline constexpr int StartUpAnswerSeconds = 5;

// Starts the watchdog thread, which fails (one line, exit 1) once the
// deadline passes. Returns 0, or the error number if it cannot start.
int StartStartUpDeadline();
// Window's thread: start-up is over (the window's loop begins); the watchdog
// ends and is joined.
void EndStartUpDeadline();

}  // namespace console::window
