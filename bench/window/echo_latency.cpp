// Time from a key press to its echo in the game's command entry: types a
// letter and then Backspace, over and over, and polls the prompt's row until
// its pixels change; the release follows once the echo is seen. The
// countdown's row is left out: it changes on its own.
// Usage: window_echo_latency WINDOW-ID PROMPT-ROW [KEYS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "tests/window/x_events.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<char> GrabRow(Display* display, Window window, int row) {
  XImage* image = XGetImage(display, window, 0, (row - 1) * 16, 640, 16, AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<char> bytes(image->data, image->data + image->bytes_per_line * 16);
  XDestroyImage(image);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_echo_latency WINDOW-ID PROMPT-ROW [KEYS]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int row = std::atoi(argv[2]);
  const int count = argc > 3 ? std::atoi(argv[3]) : 100;
  const KeyCode keys[] = {XKeysymToKeycode(display, XK_a), XKeysymToKeycode(display, XK_BackSpace)};
  std::mt19937 random(1);
  std::vector<double> latencies;
  int lost = 0;
  for (int i = 0; i < count; ++i) {
    // Random gaps, so that presses fall on every phase of the entry's passes;
    // at least 40 ms, so that the entry, which takes one key event a pass, has
    // taken the last release and the press is timed on its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(40 + random() % 60));
    const std::vector<char> before = GrabRow(display, window, row);
    const KeyCode key = keys[i % 2];
    const Clock::time_point sent = Clock::now();
    SendKey(display, window, key, true);
    double latency = -1;
    while (Clock::now() - sent < std::chrono::seconds(1)) {
      if (GrabRow(display, window, row) != before) {
        latency = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    SendKey(display, window, key, false);
    if (latency < 0)
      ++lost;
    else
      latencies.push_back(latency);
  }
  XCloseDisplay(display);
  if (latencies.empty()) {
    std::printf("no echo for any of %d keys\n", count);
    return 1;
  }
  std::sort(latencies.begin(), latencies.end());
  double sum = 0;
  for (double latency : latencies) sum += latency;
  const size_t n = latencies.size();
  std::printf("key press to echo, %zu keys: mean %.1f ms, median %.1f, 95th %.1f, max %.1f",
              n, sum / n, latencies[n / 2], latencies[n * 95 / 100], latencies.back());
  std::printf(lost ? ", %d without an echo\n" : "\n", lost);
  return lost ? 1 : 0;
}
