// Reads a screen back as text: each 8x16 cell is matched against the font,
// giving its character and its foreground and background colours. Every
// screen test compares rows of text through this.
//
// How a cell reads:
// - one colour only: a space on that colour (foreground = background), so a
//   full block reads as a space too;
// - two colours that form a glyph: that glyph, lowest code first except that
//   printable ASCII wins among identical glyphs; when both the pattern and its
//   inverse are glyphs (half blocks, for one), the background is the colour
//   more common on the whole screen, then in the cell;
// - anything else: '?', on the cell's commonest colour (foreground -1 when
//   the cell holds more than two colours).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/frame.h"
#include "console/page.h"

struct ScreenCell {
  unsigned char ch = ' ';  // code page 437 code; '?' when no glyph matches
  int foreground = 0;      // colour numbers 0..15 (-1 when not a palette colour)
  int background = 0;
};

struct ScreenText {
  int rows = 0;
  int columns = 0;
  std::vector<ScreenCell> cells;  // rows * columns

  const ScreenCell& At(int row, int column) const;  // 1-based; throws std::out_of_range outside
  std::string Row(int row) const;                   // the row's characters, trailing spaces cut
  std::string Text() const;  // all rows joined by '\n', trailing empty rows cut
};

ScreenText ReadPage(const console::Page& page);
ScreenText ReadFrame(const console::Frame& frame);
// 0xRRGGBB pixels (a screenshot read as 32-bit values; the top byte is ignored).
ScreenText ReadPixels(const uint32_t* pixels, int width, int height);
