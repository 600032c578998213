// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C in the starting terminal, logout)
// stop the program as the close box does. The handler only notes the signal
// and wakes the window's loop, which requests the stop on its own thread.
#pragma once

namespace console {

// After OpenWakeDescriptor.
void InstallStopSignals();

// Window's thread: whether one of the signals has arrived.
bool StopSignalArrived();

}  // namespace console
