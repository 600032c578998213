// The line mode (--lines): the game told in plain lines for a terminal's
// screen reader or a braille display, by the core's reader of what the game
// tells, instead of the 80x30 screen drawn with ncurses: no cursor
// addressing, no countdown redrawn; the time left at each whole minute and
// on CountdownKey, the typed line echoed as typed. Keys, stops, Ctrl+Z and
// the error dialog as in the full-screen view; the terminal may be any size.
#pragma once

#include "console/view_seam.h"

namespace console::terminal {

// The line mode's backend: the terminal's own checks, none of the screen's.
const ViewBackend& LinesBackend();

}  // namespace console::terminal
