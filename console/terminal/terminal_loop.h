// The terminal view's loop, on the process's first thread: keys from the terminal
// into the Console, the newest frame's changed cells out to it, the size
// line while it is too small, the error dialog, Ctrl+Z.
#pragma once

namespace console::terminal {

// ViewBackend's run: takes the terminal over, runs until a stop is
// carried out, gives the terminal back.
void RunTerminal(const char* programPath);

// The line shown while the terminal is smaller than the screen: a printf
// format of the screen's columns and rows, then the terminal's.
const char* SizeLineFormat();

}  // namespace console::terminal
