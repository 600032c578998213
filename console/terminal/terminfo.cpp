#include "console/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

namespace console::terminal {

TerminalEntry CheckTerminal(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return TerminalEntry::Unknown;
  // Without cursor addressing (dumb, a printing terminal) every row would run into the next.
  const bool placesCursor = TerminfoString("cup") != nullptr;
  del_curterm(cur_term);
  return placesCursor ? TerminalEntry::Usable : TerminalEntry::NoCursorAddressing;
}

bool TerminfoFlag(const char* name) { return tigetflag(name) > 0; }

const char* TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

}  // namespace console::terminal
