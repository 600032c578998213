// The window as a listener beside it watches it, through an X connection of
// the listener's thread alone, so that the listener's own loop can poll() it
// and the window's loop and key connection stay as they are.
#include <X11/Xlib.h>

#include <string>

#include "console/window/backend.h"
#include "console/window/window.h"

namespace console::window {
namespace {

// The listener's thread only.
struct Watcher {
  ::Display* x = nullptr;
  ::Window window = 0;
} watcher;

// The listener's thread starts after the window is shown, so the window's id
// is set before it is read here and never changes after.
bool Open() {
  watcher.window = ShownXWindow();
  watcher.x = XOpenDisplay(nullptr);
  if (!watcher.x) return false;
  XSelectInput(watcher.x, watcher.window, FocusChangeMask);
  return true;
}

void Close() {
  if (watcher.x) XCloseDisplay(watcher.x);
  watcher.x = nullptr;
}

int Descriptor() { return ConnectionNumber(watcher.x); }

bool TakeNews() {
  bool focusChanged = false;
  while (XPending(watcher.x)) {
    XEvent event;
    XNextEvent(watcher.x, &event);
    focusChanged |= event.type == FocusIn || event.type == FocusOut;
  }
  return focusChanged;
}

bool Focused() {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(watcher.x, &focus, &revert);
  return focus == watcher.window;
}

bool Corner(int* x, int* y) {
  ::Window child = 0;
  return XTranslateCoordinates(watcher.x, watcher.window, DefaultRootWindow(watcher.x), 0, 0, x, y,
                               &child);
}

std::string Title() {
  char* name = nullptr;
  std::string title = "Untitled";
  if (XFetchName(watcher.x, watcher.window, &name) && name) title = name;
  if (name) XFree(name);
  return title;
}

}  // namespace

const WindowWatch& Watch() {
  static const WindowWatch watch{Open, Close, Descriptor, TakeNews, Focused, Corner, Title};
  return watch;
}

}  // namespace console::window
