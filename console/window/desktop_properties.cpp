#include "console/window/desktop_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/view_seam.h"
#include "console/window/backend.h"

namespace console::window {
namespace {

struct Desktop {
  std::vector<IconPicture> icons;  // set before the window's thread starts
} desktop;

void SetClass(::Display* display, ::Window window) {
  XClassHint hint;
  hint.res_name = const_cast<char*>("morrowvane");
  hint.res_class = const_cast<char*>("Morrowvane");
  XSetClassHint(display, window, &hint);
}

// _NET_WM_PID means something only beside the host it belongs to.
void SetProcess(::Display* display, ::Window window) {
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    char* names[] = {host};
    XTextProperty text;
    if (XStringListToTextProperty(names, 1, &text)) {
      XSetWMClientMachine(display, window, &text);
      XFree(text.value);
    }
  }
  const unsigned long pid = static_cast<unsigned long>(getpid());  // format 32 data are longs
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
}

// The icon handed over before the window exists, as width, height and
// opaque ARGB pixels each; none when nobody set one.
void SetIconProperty(::Display* display, ::Window window) {
  std::vector<unsigned long> data;
  for (const IconPicture& picture : desktop.icons) {
    data.push_back(static_cast<unsigned long>(picture.width));
    data.push_back(static_cast<unsigned long>(picture.height));
    for (uint8_t colour : picture.colours) data.push_back(0xFF000000ul | Palette[colour & 15]);
  }
  if (data.empty()) return;
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                  static_cast<int>(data.size()));
}

// A value of the startup notification's messages: quoted, with backslashes
// before quotes and backslashes, when it holds a space, quote or backslash.
std::string MessageValue(const std::string& value) {
  if (value.find_first_of(" \"\\") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Broadcast to the root window in pieces of 20 bytes, the last one ending in
// a NUL, from a window of its own that receivers tell the message apart by.
void BroadcastStartupMessage(::Display* display, const std::string& message) {
  const ::Window root = DefaultRootWindow(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  const ::Window sender = XCreateWindow(display, root, -100, -100, 1, 1, 0, CopyFromParent,
                                        InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
  const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
  const size_t length = message.size() + 1;  // the NUL included
  for (size_t at = 0; at < length; at += 20) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = sender;
    event.xclient.message_type = at == 0 ? begin : more;
    event.xclient.format = 8;
    std::memcpy(event.xclient.data.b, message.c_str() + at, std::min<size_t>(20, length - at));
    XSendEvent(display, root, False, PropertyChangeMask, &event);
  }
  XDestroyWindow(display, sender);
}

void CompleteStartup(::Display* display, ::Window window) {
  const char* variable = std::getenv("DESKTOP_STARTUP_ID");
  const std::string id = variable ? variable : "";
  unsetenv("DESKTOP_STARTUP_ID");
  if (id.empty()) return;
  XChangeProperty(display, window, XInternAtom(display, "_NET_STARTUP_ID", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(id.data()), static_cast<int>(id.size()));
  BroadcastStartupMessage(display, "remove: ID=" + MessageValue(id));
}

}  // namespace

void SetIcon(std::vector<IconPicture> pictures) { desktop.icons = std::move(pictures); }

void SetDesktopProperties(::Display* display, ::Window window) {
  SetClass(display, window);
  SetProcess(display, window);
  SetIconProperty(display, window);
  CompleteStartup(display, window);
}

}  // namespace console::window
