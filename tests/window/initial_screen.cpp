// Never sets a screen mode, so the initial 80x25 text screen stays shown.
#include "console/console.h"
#include "console/window/backend.h"

using namespace console;

namespace {

void KeepInitialScreen() {
  for (;;) {
    WaitKey();
    StepBoundary(1);
  }
}

}  // namespace

int main(int, char** argv) {
  return console::RunConsole(argv[0], console::window::Backend(), KeepInitialScreen);
}
