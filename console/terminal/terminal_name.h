// $TERM as a line on stderr may show it: a name holding control characters
// would otherwise drive the very terminal it is shown on.
#pragma once

#include <string>

namespace console::terminal {

// The value, each control character (C0, DEL, C1) and backslash written as \xNN.
std::string ShownText(const char* text);

// ShownText of $TERM, empty when unset.
std::string TerminalName();

// The line when terminfo or ncurses cannot drive the terminal: TerminalName()
// for the first %s, the reason (or "") for the second.
inline constexpr char UnusableTerminalLine[] = "cannot use the terminal \"%s\"%s";

}  // namespace console::terminal
