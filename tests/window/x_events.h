// Events sent straight to a window by the test and benchmark tools: XSendEvent
// reaches the program without a keyboard device or a window manager.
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

// What the server sends when part of the window must be drawn again.
inline void SendExpose(Display* display, Window window) {
  XEvent event{};
  event.xexpose.type = Expose;
  event.xexpose.window = window;
  event.xexpose.width = 640;
  event.xexpose.height = 480;
  XSendEvent(display, window, False, ExposureMask, &event);
  XFlush(display);
}

// What a window manager sends when the close box is clicked.
inline void SendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}
