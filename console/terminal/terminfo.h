// The few terminfo questions the view asks, apart from ncurses's drawing:
// term.h defines macros (columns, lines) that clash with ordinary names, so
// it is included here alone.
#pragma once

namespace console::terminal {

// Whether terminfo has an entry for $TERM usable on fd; asked before ncurses starts.
bool TerminalKnown(int fd);

// The line, with $TERM for its %s, when terminfo or ncurses cannot drive the terminal.
inline constexpr char UnusableTerminalLine[] = "cannot use the terminal \"%s\"";
const char* TerminalName();  // $TERM, "" when unset

// The entry's boolean or string capability (nullptr when absent), once ncurses runs.
bool TerminfoFlag(const char* name);
const char* TerminfoString(const char* name);

}  // namespace console::terminal
