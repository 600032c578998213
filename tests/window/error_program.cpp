// Provokes the error dialog twice: error 5 from Locate(0, 1) at step 7, then
// error 9 at step 9, and shows how far it got after each Yes.
#include "console/console.h"
#include "program_backend.h"

using namespace console;

namespace {

void ProvokeErrors() {
  SetScreenMode();
  StepBoundary(1);
  SetColor(7, 0);
  StepBoundary(2);
  PrintText("BEFORE", LineEnd);
  StepBoundary(3);
  Locate(0, 1);
  StepBoundary(7);
  PrintText("AFTER FIRST", LineEnd);
  StepBoundary(8);
  RaiseError(9);
  StepBoundary(9);
  PrintText("AFTER SECOND", LineEnd);
  StepBoundary(10);
  for (;;) {
    WaitKey();
    StepBoundary(11);
  }
}

}  // namespace

int main(int, char** argv) {
  return console::RunConsole(argv[0], ProgramBackend(), ProvokeErrors);
}
