/*
 * Keeps two parallel forms of a page in step: its pixels, one colour byte each, and its cell
 * record, one entry per text cell plus a stamp per text row. Drawing, scrolling and filling update
 * whichever of the two the page holds. Row stamps come from one process-wide counter, so equal
 * stamps on two rows mean equal content, which lets a page copy skip rows. Only the counter and
 * the cells-only flag are atomic; access to a page itself is not locked here.
 */
#include "console/screen/screen_draw.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "console/screen/font_cp437.h"

namespace console {
namespace {

uint8_t* PixelRow(Page& page, int y) { return page.pixels.data() + size_t(y) * page.width; }

// For each glyph row byte, its eight pixels as bytes in screen order: 0xFF
// where the glyph is set. Drawing a row is then two masks and one store.
constexpr std::array<std::array<uint8_t, CellWidth>, 256> RowMasks = [] {
  // Bit 0x80 is the leftmost pixel: the row byte 0xC0 gives two bytes of 0xFF, then six of 0.
  std::array<std::array<uint8_t, CellWidth>, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (int bit = 0; bit < CellWidth; ++bit) masks[bits][bit] = (bits & (0x80u >> bit)) ? 0xFF : 0;
  return masks;
}();

// The multiplication repeats the colour in all eight bytes: 4 becomes 0x0404040404040404. A colour
// above 255 would carry into the neighbouring bytes.
uint64_t EveryByte(int colour) { return uint64_t(colour) * 0x0101010101010101u; }

std::atomic<uint64_t> lastWriteStamp{0};

struct Kept {
  std::atomic<bool> pixels{true};
} kept;

// Every cell of the page filled with colour, and every row one stamp: all
// rows hold the same pixels.
void RecordFill(Page& page, int colour) {
  if (!HasCellRecord(page)) return;
  const uint8_t value = uint8_t(colour);
  std::fill(page.cells.begin(), page.cells.end(), WrittenCell{' ', value, value});
  std::fill(page.rowWrites.begin(), page.rowWrites.end(), NewWriteStamp());
}

}  // namespace

// fetch_add returns the old value, so the first stamp is 1. Relaxed order is enough: a stamp has
// to be unique, not to publish other data.
uint64_t NewWriteStamp() { return lastWriteStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

void KeepCellsOnly(bool cellsOnly) { kept.pixels.store(!cellsOnly, std::memory_order_relaxed); }
bool PixelsKept() { return kept.pixels.load(std::memory_order_relaxed); }

Page MakePage(int width, int height, int foreground, int background, int bottom) {
  Page page;
  page.width = width;
  page.height = height;
  // Only whole cells can be recorded: 640x480 gives 80 columns and 30 rows, while a height of 200
  // leaves half a row, so that page always keeps pixels.
  const bool wholeCells =
      width > 0 && height > 0 && width % CellWidth == 0 && height % CellHeight == 0;
  if (!wholeCells || PixelsKept()) page.pixels.assign(size_t(width) * height, 0);
  if (wholeCells) {
    page.cells.resize(size_t(TextRows(page)) * TextColumns(page));
    page.rowWrites.resize(size_t(TextRows(page)));
    RecordFill(page, 0);
  }
  page.foreground = foreground;
  page.background = background;
  page.bottom = bottom;
  return page;
}

// Row and column are 1-based and unchecked: on 80 columns, row 2, column 3 starts at pixel (16,
// 16) and is cell 82.
void DrawCharacter(Page& page, int row, int column, uint8_t code) {
  const Glyph& glyph = Cp437Font[code];
  static_assert(CellWidth == sizeof(uint64_t));
  const uint64_t fg = EveryByte(page.foreground), bg = EveryByte(page.background);
  const int x = (column - 1) * CellWidth;
  if (!page.pixels.empty()) {
    for (int line = 0; line < CellHeight; ++line) {
      uint64_t mask;
      // Mask and pixels both pass through memcpy, so the byte order cancels out and the target
      // needs no alignment.
      std::memcpy(&mask, RowMasks[glyph[line]].data(), sizeof mask);
      const uint64_t pixels = (fg & mask) | (bg & ~mask);
      std::memcpy(PixelRow(page, (row - 1) * CellHeight + line) + x, &pixels, sizeof pixels);
    }
  }
  if (!HasCellRecord(page)) return;
  page.cells[size_t(row - 1) * TextColumns(page) + (column - 1)] = {code, uint8_t(page.foreground),
                                                                    uint8_t(page.background)};
  page.rowWrites[size_t(row - 1)] = NewWriteStamp();
}

void ScrollRegionUp(Page& page) {
  if (!page.pixels.empty()) {
    const size_t rowBytes = size_t(page.width) * CellHeight;
    uint8_t* regionTop = PixelRow(page, (page.top - 1) * CellHeight);
    uint8_t* lastRow = PixelRow(page, (page.bottom - 1) * CellHeight);
    // A forward copy is right for this overlap, as the destination lies before the source. With
    // top equal to bottom nothing moves and the row is just filled.
    std::copy(regionTop + rowBytes, lastRow + rowBytes, regionTop);
    std::fill(lastRow, lastRow + rowBytes, uint8_t(page.background));
  }
  if (!HasCellRecord(page)) return;
  const size_t columns = size_t(TextColumns(page));
  auto cellRow = [&](int row) { return page.cells.begin() + size_t(row - 1) * columns; };
  std::copy(cellRow(page.top + 1), cellRow(page.bottom + 1), cellRow(page.top));
  const uint8_t background = uint8_t(page.background);
  std::fill(cellRow(page.bottom), cellRow(page.bottom + 1),
            WrittenCell{' ', background, background});
  auto stamps = page.rowWrites.begin();
  // Stamps travel with their rows: for rows 2..5, indices 2..4 move to 1..3, and only index 4 gets
  // a new stamp.
  std::copy(stamps + page.top, stamps + page.bottom, stamps + (page.top - 1));
  page.rowWrites[size_t(page.bottom - 1)] = NewWriteStamp();
}

void FillPage(Page& page, int colour) {
  std::fill(page.pixels.begin(), page.pixels.end(), uint8_t(colour));
  RecordFill(page, colour);
}

}  // namespace console

namespace console {

void CopyPagePixels(const Page& from, Page& to) {
  if (!HasCellRecord(from) || !HasCellRecord(to)) {
    to.pixels = from.pixels;
    to.cells = from.cells;
    to.rowWrites = from.rowWrites;
    return;
  }
  const size_t rowBytes = size_t(from.width) * CellHeight, columns = size_t(TextColumns(from));
  for (size_t row = 0; row < from.rowWrites.size(); ++row) {
    if (to.rowWrites[row] == from.rowWrites[row]) continue;
    // A target without matching pixels still receives the cells and stamps.
    if (!from.pixels.empty() && to.pixels.size() == from.pixels.size())
      std::copy_n(from.pixels.begin() + row * rowBytes, rowBytes,
                  to.pixels.begin() + row * rowBytes);
    std::copy_n(from.cells.begin() + row * columns, columns, to.cells.begin() + row * columns);
    // Taking over the stamp makes a repeated copy skip this row until either page writes to it.
    to.rowWrites[row] = from.rowWrites[row];
  }
}

}  // namespace console
