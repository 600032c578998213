#include "console/window/backend.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

#include "console/view_seam.h"
#include "console/window/failures.h"
#include "console/window/start_deadline.h"
#include "console/window/window.h"
#include "console/window/x_keys.h"

namespace console::window {
namespace {

// Said once, plainly, before freeglut could say it its own way and abort.
int NoDisplay() {
  const char* name = std::getenv("DISPLAY");
  PrintLine("cannot open the X display \"%s\"%s", name ? name : "",
            name ? "" : " (DISPLAY is not set)");
  return 1;
}

int Connect() {
  // Before any other Xlib call: the window's thread and the key intake share Xlib.
  XInitThreads();
  InstallFailureHandlers();
  if (int error = StartStartUpDeadline())
    FailNow("cannot start the program's threads: %s", std::strerror(error));
  // A refused connection is our one line, not Xlib's lines and then ours.
  MuteLibraryOutput();
  const bool connected = OpenKeyConnection();
  UnmuteLibraryOutput();
  if (connected) return 0;
  EndStartUpDeadline();
  return NoDisplay();
}

}  // namespace

const ViewBackend& Backend() {
  static const ViewBackend backend{Connect, RunWindow, AskOnLoopThread};
  return backend;
}

}  // namespace console::window
