// The terminal view as the core's start-up uses it: the game in the
// terminal the program was started from, on ncurses.
#pragma once

#include "console/program/start.h"

namespace console::terminal {

const WindowBackend& Backend();

// Whether stdin and stdout are both a terminal.
bool StartedInTerminal();

}  // namespace console::terminal
