// Keys from what a terminal sends, for the line mode, which reads the
// terminal itself rather than through ncurses (ncurses would take the
// screen): characters, UTF-8, and the escape sequences of the keys the
// Console has codes for, in the forms xterm, VTE and the Linux console send.
// Pure, so it is tested with a table of cases.
#pragma once

#include <string_view>
#include <vector>

#include "console/terminal/key_translation.h"

namespace console::terminal {

// The keys in bytes, one read's worth: a terminal sends each key's sequence
// in one piece. An ESC with nothing after it is Escape, one before a
// character is that character with Alt; a sequence of no key the Console
// knows is dropped whole.
std::vector<TerminalKey> SplitTerminalKeys(std::string_view bytes);

}  // namespace console::terminal
