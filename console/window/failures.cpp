#include "console/window/failures.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "console/window/error_dialog_window.h"
#include "console/window/window_gone.h"
#include "console/window/x_keys.h"

namespace console::window {
namespace {

std::atomic<unsigned long> ourWindow{0};
// While freeglut creates the window its id is not yet known, and freeglut
// waits for the window to be mapped: an error then about a window that is
// gone means another client destroyed ours (see CreationWindowGone).
std::atomic<bool> creatingWindow{false};
std::atomic<bool> probing{false};  // the probe's own BadWindow is its answer

const char* DisplayName() {
  const char* name = std::getenv("DISPLAY");
  return name ? name : "";
}

// Whether an error during the window's creation names a window that no
// longer exists. The only windows freeglut's requests then name are the new
// one and the root, so that window was ours. Asked on the key connection, as
// the error's own connection may not be used inside its handler.
bool CreationWindowGone(const XErrorEvent& error) {
  const bool namesDrawable = error.error_code == BadWindow || error.error_code == BadDrawable ||
                             error.error_code >= 128;  // an extension's: GLX's bad drawable
  if (!namesDrawable || error.resourceid == 0) return false;
  probing.store(true);
  const bool seen = KeyConnectionSeesWindow(error.resourceid);
  probing.store(false);
  return !seen;
}

// Errors about our window once another client destroyed it (painting or
// freeglut racing the DestroyNotify) end nothing but the game, cleanly.
int OnXError(::Display* display, XErrorEvent* error) {
  if (probing.load()) return 0;
  const unsigned long window = ourWindow.load();
  if (OurWindowGone() || (window != 0 && error->resourceid == window)) {
    OurWindowDestroyed();
    return 0;
  }
  if (IsErrorDialogWindow(display, error->resourceid)) return 0;  // its DestroyNotify follows
  // freeglut would wait for ever for the destroyed window to be mapped: this
  // is the close box, and there is nothing to tear down yet.
  if (creatingWindow.load() && CreationWindowGone(*error)) _exit(0);
  char text[160];
  XGetErrorText(display, error->error_code, text, sizeof text);
  FailNow("X error on display \"%s\": %s (request %d.%d)", DisplayName(), text, error->request_code,
          error->minor_code);
}

// Xlib exits after this handler returns, unless the connection has an exit
// handler of its own that returns (the dialog's): only then may it return.
int OnXIOError(::Display* display) {
  if (LostErrorDialogConnection(display)) return 0;
  FailNow("lost the connection to the X display \"%s\"", DisplayName());
}

// freeglut carries on after its error handler returns, so it must not return.
void OnGlutError(const char* format, va_list arguments) {
  char reason[256];
  std::vsnprintf(reason, sizeof reason, format, arguments);
  const char* start = reason;
  while (*start == ' ') ++start;
  FailNow("cannot open the window on the X display \"%s\": %s", DisplayName(), start);
}

// freeglut's warnings name misuses of its interface, none of which ends it;
// the player has nothing to do with them.
void OnGlutWarning(const char*, va_list) {}

}  // namespace

void InstallFailureHandlers() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  glutInitErrorFunc(OnGlutError);
  glutInitWarningFunc(OnGlutWarning);
}

void BeginWindowCreation() { creatingWindow.store(true); }

void EndWindowCreation(unsigned long window) {
  ourWindow.store(window);
  creatingWindow.store(false);
}

}  // namespace console::window
