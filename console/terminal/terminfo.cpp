#include "console/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace console::terminal {

bool TerminalKnown(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return false;
  del_curterm(cur_term);
  return true;
}

const char* TerminalName() {
  const char* name = std::getenv("TERM");
  return name ? name : "";
}

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

const char* TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

}  // namespace console::terminal
