// How long Display waits in automatic mode: each pass changes the page, goes
// back to automatic display and times one Display, once back to back (each
// call then waits a whole refresh cycle, the worst case) and once after a
// random pause in automatic display, so that it falls anywhere in the refresh
// cycle. Prints the figures on standard output when done; the process then
// ends as after any game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/window/backend.h"

using namespace console;

namespace {

constexpr int Passes = 150;

void Report(const char* what, std::vector<double> waits) {
  std::sort(waits.begin(), waits.end());
  double sum = 0;
  for (double wait : waits) sum += wait;
  const size_t n = waits.size();
  std::printf(
      "Display in automatic mode, %s, %zu calls: mean %.1f ms, median %.1f, 95th %.1f, max %.1f\n",
      what, n, sum / n, waits[n / 2], waits[n * 95 / 100], waits.back());
  std::fflush(stdout);
}

std::vector<double> TimeDisplays(int maxGapMs) {
  std::mt19937 random(1);
  std::vector<double> waits;
  for (int pass = 1; pass <= Passes; ++pass) {
    AutoDisplay();
    if (maxGapMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(random() % maxGapMs));
    Locate(1, 1);
    PrintText("DISPLAY " + std::to_string(pass), NoLineEnd);
    const auto start = std::chrono::steady_clock::now();
    Display();
    const std::chrono::duration<double, std::milli> wait = std::chrono::steady_clock::now() - start;
    waits.push_back(wait.count());
    StepBoundary(pass);
  }
  return waits;
}

void MeasureDisplay() {
  SetScreenMode();
  SetColor(7, 0);
  Report("back to back", TimeDisplays(0));
  Report("after random pauses in automatic display", TimeDisplays(40));
}

}  // namespace

int main(int, char** argv) {
  return console::RunConsole(argv[0], console::window::Backend(), MeasureDisplay);
}
