// Time from a key event to the finished frame on screen that shows it: sends
// key presses and releases to the window and polls a band of its text rows
// until the band's pixels change.
// Usage: window_key_latency WINDOW-ID FIRST-ROW LAST-ROW [EVENTS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "tests/window/x_events.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Band {
  Display* display;
  Window window;
  int y, height;

  std::vector<char> Grab() const {
    XImage* image = XGetImage(display, window, 0, y, 640, height, AllPlanes, ZPixmap);
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * height);
    XDestroyImage(image);
    return bytes;
  }
};

// Milliseconds until the band differs from before, or -1 after a second.
double WaitForChange(const Band& band, const std::vector<char>& before, Clock::time_point sent) {
  while (Clock::now() - sent < std::chrono::seconds(1)) {
    if (band.Grab() != before)
      return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: window_key_latency WINDOW-ID FIRST-ROW LAST-ROW [EVENTS]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int firstRow = std::atoi(argv[2]), lastRow = std::atoi(argv[3]);
  const int events = argc > 4 ? std::atoi(argv[4]) : 100;
  const Band band{display, window, (firstRow - 1) * 16, (lastRow - firstRow + 1) * 16};
  const KeyCode keys[] = {XKeysymToKeycode(display, XK_a), XKeysymToKeycode(display, XK_b)};
  std::mt19937 random(1);
  std::vector<double> latencies;
  int lost = 0;
  for (int i = 0; i < events; ++i) {
    // Random gaps, so the events fall on every phase of the redraw rhythm.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 40));
    const std::vector<char> before = band.Grab();
    const Clock::time_point sent = Clock::now();
    SendKey(display, window, keys[(i / 2) % 2], i % 2 == 0);
    const double latency = WaitForChange(band, before, sent);
    if (latency < 0)
      ++lost;
    else
      latencies.push_back(latency);
  }
  std::sort(latencies.begin(), latencies.end());
  double sum = 0;
  for (double latency : latencies) sum += latency;
  const size_t n = latencies.size();
  if (n == 0) {
    std::printf("no frame showed any of %d key events\n", events);
    return 1;
  }
  std::printf("key event to frame, %zu events: mean %.1f ms, median %.1f, 95th %.1f, max %.1f", n,
              sum / n, latencies[n / 2], latencies[n * 95 / 100], latencies.back());
  std::printf(lost ? ", %d without a change\n" : "\n", lost);
  XCloseDisplay(display);
  return 0;
}
