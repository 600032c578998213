/*
 * Replaces the window's normal hints with one fixed size; the request waits in Xlib's buffer until
 * something flushes it.
 */
#include "console/window/fixed_size.h"

#include <X11/Xutil.h>

namespace console::window {

void HoldWindowSize(::Display* display, Window window, int width, int height) {
  XSizeHints hints{};
  hints.flags = PMinSize | PMaxSize;
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  XSetWMNormalHints(display, window, &hints);
}

}  // namespace console::window
