// A hostile client: destroys the first top-level window created on the
// display, as soon as it learns of it. Prints "ready" once it watches.
// Usage: destroy_new_window
#include <X11/Xlib.h>

#include <cstdio>

namespace {
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // the window may be gone already
}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "destroy_new_window: no X display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != CreateNotify) continue;
    XDestroyWindow(display, event.xcreatewindow.window);
    XSync(display, False);
    std::printf("destroyed 0x%lx\n", event.xcreatewindow.window);
    return 0;
  }
}
