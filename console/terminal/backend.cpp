#include "console/terminal/backend.h"

#include <unistd.h>

#include "console/terminal/terminal_loop.h"
#include "console/terminal/terminfo.h"
#include "console/view_seam.h"

namespace console::terminal {
namespace {

// Before the clock starts: a terminal ncurses cannot drive is our one line.
int Connect() {
  if (!StartedInTerminal()) {
    PrintLine("the terminal view needs a terminal on stdin and stdout");
    return 1;
  }
  if (!TerminalKnown(STDOUT_FILENO)) {
    PrintLine(UnusableTerminalLine, TerminalName());
    return 1;
  }
  return 0;
}

}  // namespace

bool StartedInTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

const ViewBackend& Backend() {
  static const ViewBackend backend{Connect, RunTerminal, AskOnLoopThread};
  return backend;
}

}  // namespace console::terminal
