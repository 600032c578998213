// The shape of the timed command entry: 30 passes a second, each restoring the
// saved page, printing the pass number and the last key code, and showing the
// frame through Display.
#include <string>

#include "console/console.h"
#include "console/window/backend.h"

using namespace console;

namespace {

void RunPasses() {
  SetScreenMode();
  StepBoundary(1);
  SetColor(7, 0);
  StepBoundary(2);
  PrintText("RATE LOOP", LineEnd);
  StepBoundary(3);
  CopyPage(0, 1);
  StepBoundary(4);
  int32_t lastKey = 0;
  for (int pass = 1;; ++pass) {
    CopyPage(1, 0);
    StepBoundary(5);
    for (int32_t code = KeyHit(); code != 0; code = KeyHit()) lastKey = code;
    StepBoundary(6);
    Locate(2, 1);
    StepBoundary(7);
    PrintText("PASS " + std::to_string(pass), LineEnd);
    StepBoundary(8);
    PrintText("LAST " + std::to_string(lastKey), LineEnd);
    StepBoundary(9);
    Display();
    StepBoundary(10);
    LimitRate(30);
    StepBoundary(11);
  }
}

}  // namespace

int main(int, char** argv) {
  return console::RunConsole(argv[0], console::window::Backend(), RunPasses);
}
