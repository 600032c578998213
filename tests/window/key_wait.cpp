// Waits for key presses with WaitKey and counts them on screen.
#include <string>

#include "console/console.h"
#include "console/window/backend.h"

using namespace console;

namespace {

void CountKeyPresses() {
  SetScreenMode();
  StepBoundary(1);
  SetColor(7, 0);
  StepBoundary(2);
  PrintText("WAITING", LineEnd);
  StepBoundary(3);
  for (int presses = 1;; ++presses) {
    WaitKey();
    StepBoundary(4);
    PrintText("GOT " + std::to_string(presses), LineEnd);
    StepBoundary(5);
  }
}

}  // namespace

int main(int, char** argv) {
  return console::RunConsole(argv[0], console::window::Backend(), CountKeyPresses);
}
