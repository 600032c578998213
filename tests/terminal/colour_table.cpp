// Prints the terminal view's colours as the tests read them back: for each
// VGA colour number, the terminal's colour number and the palette's
// 0xRRGGBB, one line each ("vga ansi rrggbb"), so the tests keep no copy.
#include <cstdio>

#include "console/terminal/colours.h"
#include "console/view_seam.h"

int main() {
  for (int vga = 0; vga < console::ColourCount; ++vga)
    std::printf("%d %d %06X\n", vga, console::terminal::AnsiColour(vga),
                static_cast<unsigned>(console::Palette[vga]));
  return 0;
}
