// Start-up waits in Xlib for the X server's answers (both connections,
// glutInit, the window). A server that accepts a connection and never
// answers would hold it for good: past the deadline that is a failure.
#pragma once

namespace console {

inline constexpr int StartUpAnswerSeconds = 5;

// The watchdog thread's body: fails once the deadline passes, returns when
// start-up ends first.
void WatchStartUpDeadline();
// Window's thread: start-up is over (the window's loop begins).
void EndStartUpDeadline();

}  // namespace console
