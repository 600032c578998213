// Time from starting the game to its window and to the introduction on
// screen: starts the program, polls the X server for a viewable window named
// "Untitled", then polls row 3 of it until the first lit pixel. Then closes
// the window and checks that the program exited with code 0.
//
// Each start is listed, with where in the wall clock's second it began, so a
// start-up that waited for the second to turn would show it.
// Usage: window_start_time PROGRAM [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/window/x_events.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The window is found and read while it comes and goes: ignore X errors.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

Window FindViewable(Display* display, const char* title) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::strcmp(name, title) == 0 &&
          XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable)
        found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

bool RowLit(Display* display, Window window, int row) {
  XImage* image = XGetImage(display, window, 0, (row - 1) * 16, 640, 16, AllPlanes, ZPixmap);
  if (!image) return false;
  bool lit = false;
  for (int y = 0; y < 16 && !lit; ++y)
    for (int x = 0; x < 640 && !lit; ++x) lit = (XGetPixel(image, x, y) & 0xffffff) != 0;
  XDestroyImage(image);
  return lit;
}

void Report(const char* what, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::printf("%-44s min %4.0f ms, median %4.0f, max %4.0f\n", what, values.front(),
              values[values.size() / 2], values.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_start_time PROGRAM [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  XSetErrorHandler(IgnoreErrors);
  std::vector<double> toWindow, toIntro, afterSecond;
  int failures = 0;
  for (int run = 0; run < runs; ++run) {
    // Starts spread over the wall clock's second.
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + 137 * run % 1000));
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execl(argv[1], argv[1], static_cast<char*>(nullptr));
      _exit(127);
    }
    Window window = 0;
    while (!(window = FindViewable(display, "Untitled")) &&
           Milliseconds(start, Clock::now()) < 10000)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    const Clock::time_point shown = Clock::now();
    while (window && !RowLit(display, window, 3) && Milliseconds(start, Clock::now()) < 10000)
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    const Clock::time_point intro = Clock::now();
    const double wall = WallSeconds();
    if (window) SendClose(display, window);
    int status = 0;
    waitpid(child, &status, 0);
    if (!window || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("start %d: no window, or exit status %d\n", run + 1, status);
      ++failures;
      continue;
    }
    toWindow.push_back(Milliseconds(start, shown));
    toIntro.push_back(Milliseconds(start, intro));
    afterSecond.push_back(1000 * (wall - std::floor(wall)));
  }
  XCloseDisplay(display);
  if (toIntro.empty()) return 1;
  std::printf("%zu starts:\n", toIntro.size());
  Report("  start to the window", toWindow);
  Report("  start to the introduction on screen", toIntro);
  Report("  the introduction, ms into its wall-clock second", afterSecond);
  std::printf("  each start to the introduction:");
  for (double ms : toIntro) std::printf(" %.0f", ms);
  std::printf(" ms\n");
  return failures ? 1 : 0;
}
