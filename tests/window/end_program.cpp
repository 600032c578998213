// Prints some text, waits for one key press (which stays in the keyboard
// buffer), then ends through EndProgram, whose prompt must not take that key.
#include "console/console.h"
#include "console/window/backend.h"

using namespace console;

namespace {

void EndAfterText() {
  SetScreenMode();
  StepBoundary(1);
  SetColor(2, 0);
  StepBoundary(2);
  PrintText("THE END IS NEAR", LineEnd);
  StepBoundary(3);
  WaitKey();
  StepBoundary(4);
  EndProgram();
}

}  // namespace

int main(int, char** argv) {
  return console::RunConsole(argv[0], console::window::Backend(), EndAfterText);
}
