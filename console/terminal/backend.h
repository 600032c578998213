// The terminal view as the core's start-up uses it: the game in the
// terminal the program was started from, on ncurses.
#pragma once

#include "console/view_seam.h"

namespace console::terminal {

const ViewBackend& Backend();

// Whether stdin and stdout are both a terminal.
bool StartedInTerminal();

}  // namespace console::terminal
