// How the window layer ends when X, GLX or freeglut fails: through FailNow
// (console/failures/failure_report.h), one line of our own and exit code 1. And how it
// tells a window destroyed from outside (console/window/window_gone.h), which
// is a stop, from a failure.
#pragma once

#include "console/view_seam.h"

namespace console::window {

// Before any Xlib call: Xlib's error and IO-error handlers, freeglut's error
// and warning handlers.
void InstallFailureHandlers();

// Around freeglut's creation of the window, whose id is known only after:
// an X error meanwhile about a window that is gone means another client
// destroyed ours, the close box (exit 0). Another client may destroy the
// window later too; an X error about it is then the trace of that.
void BeginWindowCreation();
void EndWindowCreation(unsigned long window);

}  // namespace console::window
