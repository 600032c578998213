// Time from a key press to its echo in a command entry (the game's, or the
// floor program's). Single keys: types a letter and then Backspace, over and
// over, and polls the prompt's row until its pixels change; the release
// follows once the echo is seen. Bursts (--burst N): N letters typed 20 ms
// apart (each released 10 ms after its press), each timed until its own cell
// of the line (from column 3) changes; then the line is erased with slow
// Backspaces. The countdown's row is left out: it changes on its own.
// Usage: window_echo_latency WINDOW-ID PROMPT-ROW [KEYS] [--burst N]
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
using std::chrono::milliseconds;
constexpr int FirstColumn = 3;  // after the prompt "> "

struct Probe {
  Display* display;
  Window window;
  int row;
  KeyCode letter, backspace;
};

std::vector<char> GrabRow(const Probe& probe) {
  XImage* image =
      XGetImage(probe.display, probe.window, 0, (probe.row - 1) * 16, 640, 16, AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<char> bytes(image->data, image->data + image->bytes_per_line * 16);
  XDestroyImage(image);
  return bytes;
}

// Whether the 8x16 cell of column differs between two grabs of the row.
bool CellDiffers(const std::vector<char>& a, const std::vector<char>& b, int column) {
  if (a.size() != b.size() || a.empty()) return true;
  const size_t line = a.size() / 16, left = (column - 1) * 8 * 4;
  for (size_t y = 0; y < 16; ++y)
    if (std::memcmp(&a[y * line + left], &b[y * line + left], 8 * 4) != 0) return true;
  return false;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void SingleKeys(const Probe& probe, int count, std::vector<double>* latencies, int* lost) {
  const KeyCode keys[] = {probe.letter, probe.backspace};
  std::mt19937 random(1);
  for (int i = 0; i < count; ++i) {
    // Random gaps, so that presses fall on every phase of the entry's passes;
    // at least 40 ms, so that the entry, which takes one key event a pass, has
    // taken the last release and the press is timed on its own.
    std::this_thread::sleep_for(milliseconds(40 + random() % 60));
    const std::vector<char> before = GrabRow(probe);
    const KeyCode key = keys[i % 2];
    const Clock::time_point sent = Clock::now();
    SendKey(probe.display, probe.window, key, true);
    double latency = -1;
    while (Clock::now() - sent < std::chrono::seconds(1)) {
      if (GrabRow(probe) != before) {
        latency = Ms(Clock::now() - sent);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    SendKey(probe.display, probe.window, key, false);
    if (latency < 0)
      ++*lost;
    else
      latencies->push_back(latency);
  }
}

void Erase(const Probe& probe, const std::vector<char>& blank, int length) {
  for (int i = 0; i < length; ++i) {
    SendKey(probe.display, probe.window, probe.backspace, true);
    std::this_thread::sleep_for(milliseconds(40));
    SendKey(probe.display, probe.window, probe.backspace, false);
    std::this_thread::sleep_for(milliseconds(40));
  }
  const Clock::time_point start = Clock::now();
  while (GrabRow(probe) != blank && Clock::now() - start < std::chrono::seconds(2))
    std::this_thread::sleep_for(milliseconds(5));
}

void Bursts(const Probe& probe, int count, int length, std::vector<double>* latencies, int* lost) {
  std::mt19937 random(2);
  for (int done = 0; done < count; done += length) {
    std::this_thread::sleep_for(milliseconds(100 + random() % 40));
    const std::vector<char> before = GrabRow(probe);
    const Clock::time_point start = Clock::now();
    std::vector<double> echo(length, -1);
    int sent = 0, released = 0, echoed = 0;
    while (echoed < length && Clock::now() - start < std::chrono::seconds(3)) {
      const double now = Ms(Clock::now() - start);
      if (sent < length && now >= 20.0 * sent) {
        SendKey(probe.display, probe.window, probe.letter, true);
        ++sent;
      }
      if (released < sent && now >= 20.0 * released + 10) {
        SendKey(probe.display, probe.window, probe.letter, false);
        ++released;
      }
      const std::vector<char> grab = GrabRow(probe);
      for (int i = 0; i < sent; ++i)
        if (echo[i] < 0 && CellDiffers(grab, before, FirstColumn + i)) {
          echo[i] = Ms(Clock::now() - start) - 20.0 * i;
          ++echoed;
        }
      std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    while (released < sent) SendKey(probe.display, probe.window, probe.letter, false), ++released;
    for (double latency : echo)
      if (latency < 0)
        ++*lost;
      else
        latencies->push_back(latency);
    Erase(probe, before, length);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_echo_latency WINDOW-ID PROMPT-ROW [KEYS] [--burst N]\n");
    return 2;
  }
  Probe probe{XOpenDisplay(nullptr), 0, std::atoi(argv[2]), 0, 0};
  if (!probe.display) return 1;
  probe.window = std::strtoul(argv[1], nullptr, 0);
  probe.letter = XKeysymToKeycode(probe.display, XK_a);
  probe.backspace = XKeysymToKeycode(probe.display, XK_BackSpace);
  const int count = argc > 3 ? std::atoi(argv[3]) : 100;
  const int burst = argc > 5 && std::strcmp(argv[4], "--burst") == 0 ? std::atoi(argv[5]) : 0;
  std::vector<double> latencies;
  int lost = 0;
  if (burst > 0)
    Bursts(probe, count, burst, &latencies, &lost);
  else
    SingleKeys(probe, count, &latencies, &lost);
  XCloseDisplay(probe.display);
  if (latencies.empty()) {
    std::printf("no echo for any of %d keys\n", count);
    return 1;
  }
  std::sort(latencies.begin(), latencies.end());
  double sum = 0;
  for (double latency : latencies) sum += latency;
  const size_t n = latencies.size();
  std::printf("%s, %zu keys: mean %.1f ms, median %.1f, 95th %.1f, max %.1f",
              burst ? "keys in bursts 20 ms apart to echo" : "key press to echo", n, sum / n,
              latencies[n / 2], latencies[n * 95 / 100], latencies.back());
  std::printf(lost ? ", %d without an echo\n" : "\n", lost);
  return lost ? 1 : 0;
}
