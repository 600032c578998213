// A key press or release sent straight to a window, for the latency probes:
// XSendEvent reaches the program without going through a keyboard device.
#pragma once

#include <X11/Xlib.h>

inline void SendKey(Display* display, Window window, KeyCode keycode, bool press) {
  XEvent event{};
  event.xkey.type = press ? KeyPress : KeyRelease;
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.time = CurrentTime;
  event.xkey.keycode = keycode;
  event.xkey.same_screen = True;
  XSendEvent(display, window, True, press ? KeyPressMask : KeyReleaseMask, &event);
  XFlush(display);
}
