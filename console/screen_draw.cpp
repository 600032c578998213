/*
 * Writes colour numbers, one byte a pixel, straight into a page's array of pixel rows. Text rows
 * and columns count from 1 and pixel lines from 0, hence the subtraction before scaling by the
 * cell size. The row and column passed must lie on the page.
 */
#include "console/screen_draw.h"

#include <algorithm>
#include <cstddef>

#include "console/font_cp437.h"

namespace console {
namespace {

uint8_t* PixelRow(Page& page, int y) { return page.pixels.data() + size_t(y) * page.width; }

}  // namespace

Page MakePage(int width, int height, int foreground, int background, int bottom) {
  Page page;
  page.width = width;
  page.height = height;
  page.pixels.assign(size_t(width) * height, 0);
  page.foreground = foreground;
  page.background = background;
  page.bottom = bottom;
  return page;
}

void DrawCharacter(Page& page, int row, int column, uint8_t code) {
  const Glyph& glyph = Cp437Font[code];
  const auto fg = uint8_t(page.foreground), bg = uint8_t(page.background);
  const int x = (column - 1) * CellWidth;
  for (int line = 0; line < CellHeight; ++line) {
    uint8_t* out = PixelRow(page, (row - 1) * CellHeight + line) + x;
    const unsigned bits = glyph[line];
    // The top bit is the leftmost pixel: a glyph line of 0xC0 sets the first two.
    for (int bit = 0; bit < CellWidth; ++bit) out[bit] = (bits & (0x80u >> bit)) ? fg : bg;
  }
}

void ScrollRegionUp(Page& page) {
  const size_t rowBytes = size_t(page.width) * CellHeight;
  uint8_t* regionTop = PixelRow(page, (page.top - 1) * CellHeight);
  uint8_t* lastRow = PixelRow(page, (page.bottom - 1) * CellHeight);
  // A forward copy suits this overlap, since the destination starts before the source. With top
  // equal to bottom nothing is copied.
  std::copy(regionTop + rowBytes, lastRow + rowBytes, regionTop);
  std::fill(lastRow, lastRow + rowBytes, uint8_t(page.background));
}

void FillPage(Page& page, int colour) {
  std::fill(page.pixels.begin(), page.pixels.end(), uint8_t(colour));
}

}  // namespace console
