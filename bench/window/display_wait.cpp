// How long Display waits in automatic mode: each pass changes the page, goes
// back to automatic display and times one Display. Prints the figures on
// standard output when done; the process then ends as after any game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/start.h"

namespace {

constexpr int Passes = 150;

void TimeDisplays() {
  SetScreenMode();
  SetColor(7, 0);
  std::vector<double> waits;
  for (int pass = 1; pass <= Passes; ++pass) {
    AutoDisplay();
    Locate(1, 1);
    PrintText("DISPLAY " + std::to_string(pass), NoLineEnd);
    const auto start = std::chrono::steady_clock::now();
    Display();
    const std::chrono::duration<double, std::milli> wait = std::chrono::steady_clock::now() - start;
    waits.push_back(wait.count());
    StepBoundary(pass);
  }
  std::sort(waits.begin(), waits.end());
  double sum = 0;
  for (double wait : waits) sum += wait;
  std::printf("Display in automatic mode, %d calls: mean %.1f ms, median %.1f, 95th %.1f, max %.1f\n",
              Passes, sum / Passes, waits[Passes / 2], waits[Passes * 95 / 100], waits.back());
  std::fflush(stdout);
}

}  // namespace

int main(int, char** argv) { return console::RunConsole(argv[0], TimeDisplays); }
