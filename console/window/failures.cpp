#include "console/window/failures.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "console/window_seam.h"

namespace console {
namespace {

std::atomic<unsigned long> ourWindow{0};
std::atomic<bool> windowGone{false};
int messageFd = STDERR_FILENO;  // the real stderr while library output is muted

const char* DisplayName() {
  const char* name = std::getenv("DISPLAY");
  return name ? name : "";
}

[[noreturn]] void FailWith(const char* format, va_list arguments) {
  char line[512];
  int length = std::vsnprintf(line, sizeof line - 1, format, arguments);
  if (length < 0) length = 0;
  if (length > static_cast<int>(sizeof line) - 2) length = sizeof line - 2;
  line[length++] = '\n';
  std::fflush(stderr);
  [[maybe_unused]] ssize_t written = write(messageFd, line, length);
  _exit(1);
}

// Errors about our window once another client destroyed it (painting or
// freeglut racing the DestroyNotify) end nothing but the game, cleanly.
int OnXError(::Display* display, XErrorEvent* error) {
  const unsigned long window = ourWindow.load();
  if (windowGone.load() || (window != 0 && error->resourceid == window)) {
    OurWindowDestroyed();
    return 0;
  }
  char text[160];
  XGetErrorText(display, error->error_code, text, sizeof text);
  FailNow("X error on display \"%s\": %s (request %d.%d)", DisplayName(), text, error->request_code,
          error->minor_code);
}

// Xlib exits after this handler returns; it must not return.
int OnXIOError(::Display*) {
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

void FailNow(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FailWith(format, arguments);
}

void InstallFailureHandlers() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);
  glutInitErrorFunc(OnGlutError);
  glutInitWarningFunc(OnGlutWarning);
}

void MuteLibraryOutput() {
  std::fflush(stderr);
  const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (kept >= 0 && null >= 0 && dup2(null, STDERR_FILENO) >= 0) {
    messageFd = kept;
  } else if (kept >= 0) {
    close(kept);
  }
  if (null >= 0) close(null);
}

void UnmuteLibraryOutput() {
  if (messageFd == STDERR_FILENO) return;
  dup2(messageFd, STDERR_FILENO);
  close(messageFd);
  messageFd = STDERR_FILENO;
}

void NoteOurWindow(unsigned long window) { ourWindow.store(window); }

void OurWindowDestroyed() {
  windowGone.store(true);
  RequestStop();
}

bool OurWindowGone() { return windowGone.load(); }

}  // namespace console
