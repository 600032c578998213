#include "console/screen/screen_draw.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "console/screen/font_cp437.h"

namespace console {
namespace {

uint8_t* PixelRow(Page& page, int y) { return page.pixels.data() + size_t(y) * page.width; }

// For each glyph row byte, its eight pixels as bytes in screen order: 0xFF
// where the glyph is set. Drawing a row is then two masks and one store.
constexpr std::array<std::array<uint8_t, CellWidth>, 256> RowMasks = [] {
  std::array<std::array<uint8_t, CellWidth>, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (int bit = 0; bit < CellWidth; ++bit) masks[bits][bit] = (bits & (0x80u >> bit)) ? 0xFF : 0;
  return masks;
}();

uint64_t EveryByte(int colour) { return uint64_t(colour) * 0x0101010101010101u; }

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
  static_assert(CellWidth == sizeof(uint64_t));
  const uint64_t fg = EveryByte(page.foreground), bg = EveryByte(page.background);
  const int x = (column - 1) * CellWidth;
  for (int line = 0; line < CellHeight; ++line) {
    uint64_t mask;
    std::memcpy(&mask, RowMasks[glyph[line]].data(), sizeof mask);
    const uint64_t pixels = (fg & mask) | (bg & ~mask);
    std::memcpy(PixelRow(page, (row - 1) * CellHeight + line) + x, &pixels, sizeof pixels);
  }
}

void ScrollRegionUp(Page& page) {
  const size_t rowBytes = size_t(page.width) * CellHeight;
  uint8_t* regionTop = PixelRow(page, (page.top - 1) * CellHeight);
  uint8_t* lastRow = PixelRow(page, (page.bottom - 1) * CellHeight);
  std::copy(regionTop + rowBytes, lastRow + rowBytes, regionTop);
  std::fill(lastRow, lastRow + rowBytes, uint8_t(page.background));
}

void FillPage(Page& page, int colour) {
  std::fill(page.pixels.begin(), page.pixels.end(), uint8_t(colour));
}

}  // namespace console
