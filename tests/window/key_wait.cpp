// Waits for key presses with WaitKey and counts them on screen. With the
// argument "unanswered", every key is first offered to a listener that never
// answers, as a stuck screen reader's would be: each goes on when it is due.
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/keys/key_intake.h"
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

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "unanswered") == 0)
    console::SetKeyListener([](uint64_t, const console::HeardKey&) {});
  return console::RunConsole(argv[0], console::window::Backend(), CountKeyPresses);
}
