// Asks a window to close as a window manager's close box would: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
// Usage: send_close WINDOW-ID
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "x_events.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: send_close WINDOW-ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "send_close: no X display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  SendClose(display, window);
  XCloseDisplay(display);
  return 0;
}
