// The terminal's output, never a wait for the terminal: ncurses writes into
// a pipe of ours, and the loop moves what the pipe holds to the terminal as
// fast as the terminal takes it, without blocking. A terminal that stops
// reading (a stalled pty, a frozen SSH link) holds the pipe's bytes; past a
// bound the loop draws no more until they are taken, so the pipe never fills
// and ncurses never waits on it. Loop thread only, except SendWhenTerminalReads.
#pragma once

#include <cstddef>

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
// the terminal to take what is left; false when it did not.
bool DrainOutput();

// Throws away what the terminal has not taken: a terminal that stopped
// reading would otherwise get the sequences that give it back only after
// all of it, that is never, as the game does not wait.
void DropUndrawnOutput();

// The sequences that give the terminal back, once ncurses has written them:
// sent now, or, where the terminal is not reading, by a writer of their own
// that waits for it after the game has ended.
void FinishOutput();

// For a failure on any thread, with no allocation: bytes sent to the
// terminal now, without blocking, and what it does not take now left to a
// writer that waits for it.
void SendWhenTerminalReads(const char* bytes, size_t length);

}  // namespace console::terminal
