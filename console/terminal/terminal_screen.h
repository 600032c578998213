// The terminal as ncurses drives it: taken over at the start of the loop,
// given back at its end, and given back at once, from any thread, when the
// program fails. Loop thread only, except GiveBackAtOnce.
#pragma once

#include <string>
#include <vector>

#include "console/terminal/cell_changes.h"
#include "console/view_seam.h"

namespace console::terminal {

// The terminal's size in cells.
struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// Raw keys (Ctrl+C, Ctrl+S and Ctrl+Z arrive as characters), no echo, no
// cursor, the alternate screen. Fails with one line if the terminal has no
// usable terminfo entry.
void TakeOverTerminal();

// The modes, the cursor and the screen as they were; idempotent.
void GiveBackTerminal();

// For a failure on any thread: writes the saved ending sequences and sets
// the saved modes back, with no ncurses call and no allocation.
void GiveBackAtOnce();

// After SIGWINCH: the new size from the terminal itself.
TerminalSize FollowTerminalSize();
TerminalSize CurrentTerminalSize();

// Whether the locale writes UTF-8: otherwise glyphs outside ASCII show as '?'.
bool TerminalIsUtf8();

// The runs of cells, at (row, column) offset from the top left corner.
void DrawCellRuns(const ScreenCells& cells, const std::vector<CellRun>& runs, int rowOffset = 0,
                  int columnOffset = 0);

// Leaves the terminal's cursor on cell (row, column), 1-based, where the
// game's text cursor stands: braille displays and a terminal's screen reader
// follow it to where the player types. It stays hidden.
void PlaceCursor(int row, int column);

// Clears the terminal and writes text on its first row, in its own colours.
void ShowOneLine(const std::string& text);

// Clears the terminal to black, for a whole picture drawn next.
void ClearToBlack();

// Sends what was drawn; after a redraw from scratch (Ctrl+Z and fg) the
// whole screen is sent again. Never waits for the terminal: while it is far
// behind, what was drawn is sent later (KeepOutputMoving). True while some
// of it waits for the terminal.
bool SendToTerminal(bool fromScratch = false);

// Each pass of the loop: more of the output to the terminal, and a drawing
// held back while it was behind once it has caught up.
void KeepOutputMoving();

// For the loop's poll(): the descriptor to watch for room while output
// waits for the terminal, or -1.
int OutputWaiting();

// Ctrl+Z: gives the terminal back, stops the process until fg, takes it
// again. False when a stop signal came meanwhile (kill %1): the terminal
// stays given back, and the game ends.
bool SuspendUntilContinued();

}  // namespace console::terminal
