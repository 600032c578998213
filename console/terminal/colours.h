// The 16 VGA colours on a terminal: its own 16 colours in their usual
// order, or the exact palette where its terminfo entry says it takes 24-bit
// colours (the RGB capability, or a colour count of 2^24, as in the
// *-direct entries). With only 8 colours, bright foregrounds are bold.
#pragma once

#include <cstdint>

namespace console::terminal {

enum class ColourMode { None, Eight, Sixteen, Direct };

// The NO_COLOR convention: set and not empty, no colour is sent at all, not
// even ncurses's own white on black of its colour pair 0.
bool NoColourAsked();

// After ncurses has started on the terminal (and its colours, unless NO_COLOR).
ColourMode DetectColourMode();

// The terminal's colour number for a VGA colour number (0..15): ANSI puts
// red where VGA puts blue, and brown, VGA's 6, is the terminal's yellow.
int AnsiColour(int vgaColour);

// The ncurses colour pair and extra attributes for fg on bg, made on first use.
struct CellStyle {
  int pair = 0;
  unsigned long attributes = 0;  // an attr_t: A_BOLD for a bright foreground on 8 colours
};
CellStyle StyleFor(ColourMode mode, int foreground, int background);

}  // namespace console::terminal
