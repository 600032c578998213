// The terminal's output, never a wait for the terminal: ncurses writes into
// a pipe of ours, and the loop moves what the pipe holds to the terminal as
// fast as the terminal takes it, without blocking. A terminal that stops
// reading (a stalled pty, a frozen SSH link) holds the pipe's bytes; past a
// bound the loop draws no more until they are taken, so the pipe never fills
// and ncurses never waits on it. Loop thread only, except OutputDescriptor.
#pragma once

namespace console::terminal {

// Moves ncurses's output descriptor (a copy of stdout's, with its modes set)
// to the pipe. False, with nothing changed, where the pipe or a second
// descriptor of the terminal cannot be had: output then goes to the terminal
// directly, as ncurses writes it.
bool StartOutputRelay(int ncursesDescriptor);

// Moves what it can to the terminal now; true while bytes are left.
bool RelayOutput();

// Whether so much is waiting that nothing more should be drawn yet.
bool OutputBacklogged();

// For the loop's poll(): the terminal descriptor to watch for room, -1 when
// nothing waits.
int OutputWaitingDescriptor();

// As the terminal is given back (the end, Ctrl+Z): waits a short while for
// the terminal to take what is left, then gives up on it.
void DrainOutput();

// The descriptor that reaches the terminal without blocking, for the ending
// sequences of a failure on any thread; stdout when there is no relay.
int OutputDescriptor();

}  // namespace console::terminal
