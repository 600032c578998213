// The process's start-up in its order, the game and refresh threads, and the
// end of the run. A view's backend supplies what only it can do: connect to
// its window system or terminal, run its loop, and show the error dialog.
#pragma once

#include <functional>

#include "console/dialog/error_dialog.h"

namespace console {

struct ViewBackend {
  // Connects to the window system or terminal, before anything else reaches it and
  // before the clock starts. Returns 0, or the exit code of a failure whose
  // one line it has printed already.
  int (*connect)();
  // Shows the screen and runs the view's loop on the calling thread until a
  // stop is carried out. The loop watches WakeDescriptor()
  // (console/events/wake_descriptor.h) and calls StopSignalsReachLoop
  // (console/program/stop_signals.h) as it starts and ends.
  void (*run)(const char* programPath);
  // Shown on the game thread for a pending error; true for Yes.
  ErrorDialog dialog;
};

// RunConsole's first steps, for a program that asks the system something
// before it chooses its backend (whether a display answers): the standard
// descriptors held, the wake descriptor, the stop signals. Once per process;
// RunConsole calls it too.
void PrepareProcess();

// The process entry: start-up in its order, then backend's loop on the
// calling thread until a stop is carried out. Returns the exit code: 0 on
// every way out (EndProgram, the close box, Break, the error dialog's No, the
// window destroyed by another client, SIGTERM, SIGINT, SIGHUP). A failure of
// the system or the window system does not return: one line on stderr, exit
// code 1.
int RunConsole(const char* programPath, const ViewBackend& backend,
               const std::function<void()>& game);

}  // namespace console
