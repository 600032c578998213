// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C in the starting terminal, logout)
// stop the program as the close box does. While a view's loop runs, the
// handler only notes the signal and wakes the loop, which requests the stop
// on its own thread; before the loop and after it (start-up, the goodbye to
// the X server) it ends the process at once with exit code 0. A loop that
// does not answer (stuck in a round trip to a stopped X server) does not hold
// the process: half a second after the signal a watchdog ends it, exit code
// 0, with the view's failure clean-up (a terminal given back) first.
#pragma once

namespace console {

// At start-up, after OpenWakeDescriptor.
void InstallStopSignals();

// One more signal that stops the program as those do, for a view whose
// terminal would be left in its modes by the signal's default action.
void AddStopSignal(int signal);

// The loop's thread: true as its loop starts, false as it ends.
void StopSignalsReachLoop(bool running);

// The loop's thread: whether one of the signals has arrived.
bool StopSignalArrived();

}  // namespace console
