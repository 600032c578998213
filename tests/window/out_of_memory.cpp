// Runs out of memory in play: once the window is up, the first key press
// asks for more memory than the process may have.
#include <cstddef>
#include <string>

#include "console/console.h"
#include "console/window/backend.h"

using namespace console;

namespace {

void AskTooMuch() {
  SetScreenMode();
  StepBoundary(1);
  SetColor(7, 0);
  StepBoundary(2);
  PrintText("WAITING", LineEnd);
  StepBoundary(3);
  WaitKey();
  StepBoundary(4);
  PrintText(std::string(std::size_t{1} << 44, 'x'), LineEnd);  // 16 TiB
  StepBoundary(5);
}

}  // namespace

int main(int, char** argv) {
  return console::RunConsole(argv[0], console::window::Backend(), AskTooMuch);
}
