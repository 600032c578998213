#include "console/terminal/backend.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "console/terminal/terminal_loop.h"
#include "console/terminal/terminal_name.h"
#include "console/terminal/terminfo.h"
#include "console/view_seam.h"

namespace console::terminal {
namespace {

// ncurses takes LINES and COLUMNS over the terminal's own size, and keeps
// every cell of a screen that size: past this it would run out of memory.
constexpr long LargestSide = 1000;

// A size that LINES or COLUMNS give, as ncurses reads them; 0 for none.
long SizeFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return 0;
  char* end = nullptr;
  const long size = std::strtol(value, &end, 10);
  return *end == '\0' && size > 0 ? size : 0;
}

// Before the clock starts: a terminal ncurses cannot drive is our one line.
int Connect() {
  if (!StartedInTerminal()) {
    PrintLine("the terminal view needs a terminal on stdin and stdout");
    return 1;
  }
  const std::string name = TerminalName();
  switch (CheckTerminal(STDOUT_FILENO)) {
    case TerminalEntry::Unknown:
      PrintLine(UnusableTerminalLine, name.c_str(),
                name.empty() ? ": TERM is not set" : ": terminfo has no entry for it");
      return 1;
    case TerminalEntry::NoCursorAddressing:
      PrintLine(UnusableTerminalLine, name.c_str(), ": it cannot move the cursor");
      return 1;
    case TerminalEntry::Usable:
      break;
  }
  winsize own{};
  ioctl(STDOUT_FILENO, TIOCGWINSZ, &own);
  const long columns = SizeFromEnvironment("COLUMNS"), rows = SizeFromEnvironment("LINES");
  if (columns > LargestSide || rows > LargestSide) {
    PrintLine("cannot use a terminal of %ldx%ld, the size COLUMNS and LINES give",
              columns ? columns : own.ws_col, rows ? rows : own.ws_row);
    return 1;
  }
  // The terminal reads frames as cells alone.
  KeepCellsOnly();
  return 0;
}

}  // namespace

bool StartedInTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

const ViewBackend& Backend() {
  static const ViewBackend backend{Connect, RunTerminal, AskOnLoopThread};
  return backend;
}

}  // namespace console::terminal
