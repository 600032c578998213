// Prints the first complete startup notification message broadcast on the
// root window, as a launcher's desktop would read it; "ready" first, once it
// listens. Exits 1 when none comes within the seconds given.
// Usage: startup_listener SECONDS
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: startup_listener SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_listener: no X display\n");
    return 1;
  }
  const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
  XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(std::atoi(argv[1]));
  std::map<Window, std::string> pieces;  // messages under way, by sending window
  while (Clock::now() < deadline) {
    if (!XPending(display)) {
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      poll(&connection, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != ClientMessage || event.xclient.format != 8) continue;
    const Atom type = event.xclient.message_type;
    if (type == begin) pieces[event.xclient.window].clear();
    if (type != begin && (type != more || !pieces.count(event.xclient.window))) continue;
    std::string& message = pieces[event.xclient.window];
    for (char byte : event.xclient.data.b) {
      if (byte == '\0') {
        std::printf("%s\n", message.c_str());
        return 0;
      }
      message += byte;
    }
  }
  return 1;
}
