// The few terminfo questions the view asks, apart from ncurses's drawing:
// term.h defines macros (columns, lines) that clash with ordinary names, so
// it is included here alone.
#pragma once

namespace console::terminal {

// What terminfo has for $TERM on fd; asked before ncurses starts.
enum class TerminalEntry { Unknown, NoCursorAddressing, Usable };
TerminalEntry CheckTerminal(int fd);

// The entry's boolean or string capability (nullptr when absent), once ncurses runs.
bool TerminfoFlag(const char* name);
const char* TerminfoString(const char* name);

}  // namespace console::terminal
