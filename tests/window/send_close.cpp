// Asks a window to close as a window manager's close box would: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. With a delay, an
// Expose goes first and the close follows that many microseconds later, so
// it reaches the program while it repaints.
// Usage: send_close WINDOW-ID [MICROSECONDS-AFTER-AN-EXPOSE]
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "x_events.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: send_close WINDOW-ID [MICROSECONDS-AFTER-AN-EXPOSE]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "send_close: no X display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  if (argc == 3) {
    SendExpose(display, window);
    usleep(static_cast<useconds_t>(std::strtoul(argv[2], nullptr, 0)));
  }
  SendClose(display, window);
  XCloseDisplay(display);
  return 0;
}
