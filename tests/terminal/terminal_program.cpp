// A Console program on the terminal view: "dialog" provokes error 5 at
// step 7 and shows how far it got after Yes; "fail" fails as the system
// would (one line, exit 1) at the first key.
#include <cstring>

#include "console/console.h"
#include "console/terminal/backend.h"
#include "console/view_seam.h"

using namespace console;

namespace {

void Start() {
  SetScreenMode();
  StepBoundary(1);
  SetColor(7, 0);
  StepBoundary(2);
  PrintText("BEFORE", LineEnd);
  StepBoundary(3);
}

void WaitForever() {
  for (;;) {
    WaitKey();
    StepBoundary(11);
  }
}

void ProvokeError() {
  Start();
  Locate(0, 1);
  StepBoundary(7);
  PrintText("AFTER", LineEnd);
  StepBoundary(8);
  WaitForever();
}

void FailAtFirstKey() {
  Start();
  WaitKey();
  FailNow("a failure for the test");
}

}  // namespace

int main(int argc, char** argv) {
  const bool fail = argc > 1 && std::strcmp(argv[1], "fail") == 0;
  return RunConsole(argv[0], terminal::Backend(), fail ? FailAtFirstKey : ProvokeError);
}
