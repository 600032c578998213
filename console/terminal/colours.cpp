/*
 * Maps VGA colours to ncurses pairs according to what the terminal can display. StyleFor makes
 * pairs on demand and remembers them in an unlocked table keyed by the two colours alone, so
 * callers need to keep to one thread and one mode.
 */
#include "console/terminal/colours.h"

#include <curses.h>

#include <array>
#include <cstdlib>

#include "console/terminal/terminfo.h"
#include "console/view_seam.h"

namespace console::terminal {
namespace {

// Swaps the blue and red bits: 1 becomes 4, 3 becomes 6, while 0, 2, 5 and 7 stay.
constexpr std::array<int, 8> AnsiOfVga = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int DirectColours = 1 << 24;

// Pair numbers by fg * 16 + bg, 0 until made; the game uses a handful.
std::array<int, 256> pairs{};
int pairsMade = 0;

int TerminalColour(ColourMode mode, int vga) {
  if (mode == ColourMode::Direct) return static_cast<int>(Palette[vga]);
  // Drops brightness: VGA 12 maps to 9, then 1. StyleFor makes up for it with bold, for
  // foregrounds only.
  if (mode == ColourMode::Eight) return AnsiColour(vga) % 8;
  return AnsiColour(vga);
}

}  // namespace

bool NoColourAsked() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour && *noColour;
}

ColourMode DetectColourMode() {
  if (NoColourAsked() || !has_colors()) return ColourMode::None;
  if (COLORS >= DirectColours || TerminfoFlag("RGB")) return ColourMode::Direct;
  return COLORS >= 16 ? ColourMode::Sixteen : ColourMode::Eight;
}

int AnsiColour(int vgaColour) { return AnsiOfVga[vgaColour % 8] + (vgaColour >= 8 ? 8 : 0); }

CellStyle StyleFor(ColourMode mode, int foreground, int background) {
  if (mode == ColourMode::None) return {};
  // A cell the reader could not name (a colour outside the palette) shows in grey.
  if (foreground < 0 || foreground > 15) foreground = 7;
  if (background < 0 || background > 15) background = 0;
  CellStyle style;
  if (mode == ColourMode::Eight && foreground >= 8) style.attributes = A_BOLD;
  int& pair = pairs[foreground * 16 + background];
  // Numbering starts at 1 because pair 0 is ncurses's default. Once the pairs run out, a new
  // combination keeps 0 and shows in the default colours.
  if (!pair && pairsMade + 1 < COLOR_PAIRS) {
    pair = ++pairsMade;
    init_extended_pair(pair, TerminalColour(mode, foreground), TerminalColour(mode, background));
  }
  style.pair = pair;
  return style;
}

}  // namespace console::terminal
