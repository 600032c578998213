// What must hold of the screen after every fuzz step, each check returning a
// description of the first thing wrong, or "" when all is well.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/screen/font_cp437.h"
#include "console/screen/page.h"
#include "screen_fuzz_model.h"

namespace screen_fuzz {

inline std::string Pair(int a, int b) {
  return "(" + std::to_string(a) + ", " + std::to_string(b) + ")";
}

// Holds of any page, whatever led to it.
inline std::string CheckInvariants(const console::Page& page) {
  const int rows = console::TextRows(page), columns = console::TextColumns(page);
  // Checked first because the later checks, and the row arithmetic in the functions below, rely on
  // whole cells and a full pixel buffer.
  if (page.width % console::CellWidth || page.height % console::CellHeight || rows < 1 ||
      page.pixels.size() != size_t(page.width) * page.height)
    return "page of " + Pair(page.width, page.height) + " with " +
           std::to_string(page.pixels.size()) + " pixels";
  if (page.row < 1 || page.row > rows || page.column < 1 || page.column > columns)
    return "cursor " + Pair(page.row, page.column) + " outside the page";
  if (page.top < 1 || page.top > page.bottom || page.bottom > rows)
    return "print-scroll region " + Pair(page.top, page.bottom);
  // A hold means the last column has been drawn and its line end is still owed, so the cursor
  // can't stand anywhere else.
  if (page.held && page.column != columns)
    return "held cursor in column " + std::to_string(page.column);
  for (int colour : {page.foreground, page.background})
    if (colour < 0 || colour >= console::ColourCount) return "colour " + std::to_string(colour);
  return "";
}

// Everything an operation could change, for the ops that must change nothing.
inline std::string CompareWholePage(const console::Page& before, const console::Page& after) {
  if (after.width != before.width || after.height != before.height) return "page size changed";
  if (after.pixels != before.pixels) return "pixels changed";
  if (after.row != before.row || after.column != before.column || after.held != before.held)
    return "cursor changed from " + Pair(before.row, before.column) + " to " +
           Pair(after.row, after.column);
  if (after.foreground != before.foreground || after.background != before.background)
    return "colours changed";
  if (after.top != before.top || after.bottom != before.bottom) return "region changed";
  return "";
}

// Compares size, cursor, region and colours but not the cells' contents; those are checked against
// the pixels by ReferencePainter.
inline std::string CompareTextState(const ModelPage& model, const console::Page& page) {
  if (console::TextRows(page) != model.rows)
    return "page has " + std::to_string(console::TextRows(page)) + " rows, model " +
           std::to_string(model.rows);
  if (page.row != model.row || page.column != model.column || page.held != model.held)
    return "cursor " + Pair(page.row, page.column) + (page.held ? " held" : "") + ", model " +
           Pair(model.row, model.column) + (model.held ? " held" : "");
  if (page.top != model.top || page.bottom != model.bottom)
    return "region " + Pair(page.top, page.bottom) + ", model " + Pair(model.top, model.bottom);
  if (page.foreground != model.foreground || page.background != model.background)
    return "colours " + Pair(page.foreground, page.background) + ", model " +
           Pair(model.foreground, model.background);
  return "";
}

// The readers name the cell the next character goes to: while held, column 1
// of the row a line end would leave the cursor on.
inline std::string CompareReaders(const ModelPage& model, int cursorRow, int cursorColumn) {
  // With the region's bottom at 29, a hold on row 5 reads as (6, 1), while a hold on row 29 reads
  // as (29, 1), because that line end scrolls instead of moving down.
  const int row = model.held ? model.RowAfterLineEnd() : model.row;
  const int column = model.held ? 1 : model.column;
  if (cursorRow != row || cursorColumn != column)
    return "CursorRow/CursorColumn " + Pair(cursorRow, cursorColumn) + ", expected " +
           Pair(row, column);
  return "";
}

// Text rows count from 1 and a pixel takes one byte. On a page 640 wide with cells 16 high, row 3
// starts at byte 2 * 16 * 640 = 20480. The pointer is good only while the page's pixel buffer
// stays in place.
inline const uint8_t* PixelRow(const console::Page& page, int textRow) {
  return page.pixels.data() + size_t(textRow - 1) * console::CellHeight * page.width;
}

// Which text rows differ between two pages of the same size.
inline std::vector<bool> ChangedRows(const console::Page& before, const console::Page& after) {
  const int rows = console::TextRows(after);
  // Starts as all changed, so a change of page size reports every row without comparing buffers of
  // unequal length.
  std::vector<bool> changed(size_t(rows), true);
  if (before.width != after.width || before.height != after.height) return changed;
  const size_t bytes = size_t(after.width) * console::CellHeight;
  for (int r = 1; r <= rows; ++r)
    changed[size_t(r - 1)] = std::memcmp(PixelRow(before, r), PixelRow(after, r), bytes) != 0;
  return changed;
}

inline std::string CheckPixelRange(const console::Page& page, int textRow) {
  const uint8_t* pixels = PixelRow(page, textRow);
  // A multiple of 8, since the width is a whole number of 8-pixel cells, so the last read of eight
  // ends exactly at the row's end.
  const size_t bytes = size_t(page.width) * console::CellHeight;
  for (size_t i = 0; i < bytes;
       i += 8) {  // eight at a time: a value of 16 or more sets a high nibble
    uint64_t eight;
    // Copied rather than cast, which avoids alignment and aliasing trouble. Byte order doesn't
    // matter because the mask is the same for each byte.
    std::memcpy(&eight, pixels + i, sizeof eight);
    if (eight & 0xF0F0F0F0F0F0F0F0u)
      return "pixel value above 15 on text row " + std::to_string(textRow);
  }
  return "";
}

// Paints the model's cells bit by bit from the font and compares them with
// the real pixels. A cell's painting is kept, since few distinct ones occur.
class ReferencePainter {
 public:
  // The model and the page must have the same number of columns, and r must be a row of both;
  // CompareTextState and CheckInvariants establish the sizes.
  std::string CompareRow(const ModelPage& model, const console::Page& page, int r) {
    return CompareRowOf([&](int c) { return model.At(r, c); }, model.columns, page, r);
  }

  // The page's own cell record, painted, against its pixels.
  std::string CompareRecordRow(const console::Page& page, int r) {
    // The record is stored row by row, so cell (2, 1) of an 80-column page is entry 80.
    const int columns = console::TextColumns(page);
    const auto cell = [&](int c) {
      const console::WrittenCell& written = page.cells[size_t(r - 1) * columns + (c - 1)];
      return Cell{written.code, written.foreground, written.background};
    };
    if (std::string p = CompareRowOf(cell, columns, page, r); !p.empty()) return "record: " + p;
    return "";
  }

 private:
  // Builds the expected pixels of one text row, compares them in one go, and searches for the
  // differing pixel only on a mismatch. The cell source is a callable, so the model and the page's
  // record share this code.
  template <typename CellAt>
  std::string CompareRowOf(const CellAt& cellAt, int columns, const console::Page& page, int r) {
    const size_t width = size_t(page.width);
    // The buffer is reused between calls. Its old contents don't matter, since the cells together
    // cover the full width and overwrite each byte.
    expected_.resize(width * console::CellHeight);
    for (int c = 1; c <= columns; ++c) {
      const CellPixels& cell = Paint(cellAt(c));
      for (int line = 0; line < console::CellHeight; ++line)
        std::memcpy(&expected_[line * width + size_t(c - 1) * console::CellWidth],
                    &cell[size_t(line) * console::CellWidth], console::CellWidth);
    }
    const uint8_t* actual = PixelRow(page, r);
    if (std::memcmp(actual, expected_.data(), expected_.size()) == 0) return "";
    // The comparison above has found a difference, so the search needs no bound.
    size_t at = 0;
    while (actual[at] == expected_[at]) ++at;
    const int c = int(at % width) / console::CellWidth + 1;
    const Cell cell = cellAt(c);
    return "cell " + Pair(r, c) + " should be code " + std::to_string(cell.code) + " in " +
           Pair(cell.foreground, cell.background) + "; its pixel " +
           Pair(int(at % width) % console::CellWidth, int(at / width)) + " is " +
           std::to_string(actual[at]) + ", expected " + std::to_string(expected_[at]);
  }

  using CellPixels = std::array<uint8_t, console::CellWidth * console::CellHeight>;

  const CellPixels& Paint(const Cell& cell) {
    // Each part has its own byte, so different cells can't share a key: code 0xDB in colours 7 on
    // 1 gives 0xDB0701.
    const uint32_t key =
        uint32_t(cell.code) << 16 | uint32_t(cell.foreground) << 8 | cell.background;
    auto [found, isNew] = painted_.try_emplace(key);
    if (isNew) {
      const console::Glyph& glyph = console::Cp437Font[cell.code];
      for (int line = 0; line < console::CellHeight; ++line)
        for (int bit = 0; bit < console::CellWidth; ++bit)
          found->second[size_t(line * console::CellWidth + bit)] =
              glyph[line] >> (7 - bit) & 1 ? cell.foreground : cell.background;
    }
    // References to unordered_map elements survive rehashing, so later insertions don't invalidate
    // this one.
    return found->second;
  }

  std::unordered_map<uint32_t, CellPixels> painted_;
  std::vector<uint8_t> expected_;  // one text row of pixels
};

// One field of the game's picture, read back and checked against the value
// it shows: the shape (places filled with spaces, sign, a lone "0"), the "%"
// exactly when the digits do not fit, and the rounding within half a unit.
inline std::string CheckField(std::string_view field, double value, int places, int decimals) {
  const std::string shown =
      "field \"" + std::string(field) + "\" for " + std::to_string(value) + ": ";
  // Infinities and NaN have no digits to check, so only the leading "%" is required.
  if (!std::isfinite(value))
    return !field.empty() && field[0] == '%' ? "" : shown + "a non-finite value without \"%\"";
  const bool overflow = !field.empty() && field[0] == '%';
  size_t at = overflow ? 1 : 0;
  // A field with nothing but spaces left gives npos, and then the whole remainder counts as
  // spaces.
  const size_t spaces = field.find_first_not_of(' ', at) == std::string_view::npos
                            ? field.size() - at
                            : field.find_first_not_of(' ', at) - at;
  at += spaces;
  const bool negative = at < field.size() && field[at] == '-';
  at += negative;
  const size_t digitsStart = at;
  while (at < field.size() && field[at] >= '0' && field[at] <= '9') ++at;
  const std::string_view integer = field.substr(digitsStart, at - digitsStart);
  std::string_view fraction;
  if (decimals > 0) {
    if (at >= field.size() || field[at] != '.') return shown + "no point";
    // Takes all that follows the point, so extra characters fail the length or digit test here.
    fraction = field.substr(at + 1);
    at = field.size();
    if (fraction.size() != size_t(decimals) ||
        fraction.find_first_not_of("0123456789") != std::string_view::npos)
      return shown + "wrong decimals";
  }
  if (at != field.size()) return shown + "stray characters";
  if (overflow && spaces) return shown + "spaces after \"%\"";

  // Built without the sign, which is checked separately. An empty integer part still parses:
  // ".500" gives 0.5.
  const std::string number = std::string(integer) + "." + std::string(fraction);
  const double magnitude = std::strtod(number.c_str(), nullptr);
  const double unit = std::pow(10.0, -decimals);
  // With 3 decimals the unit is 0.001, so up to 0.0005 of difference passes. The small extra terms
  // absorb floating-point error at exact halves and in large values.
  if (std::fabs(magnitude - std::fabs(value)) > unit / 2 * (1 + 1e-9) + std::fabs(value) * 1e-15)
    return shown + "rounded too far";
  // A negative value that rounds to zero shows no minus: -0.0004 with 3 decimals must read as zero
  // without a sign.
  if (negative != (value < 0 && magnitude != 0)) return shown + "wrong sign";

  const bool zero = integer.empty() || integer == "0";
  if (integer.size() > 1 && integer[0] == '0') return shown + "leading zero";
  // A zero integer part counts as no digits because its "0" may be dropped when there is no room
  // for it.
  const int digits = zero ? 0 : int(integer.size());
  // The minus sign uses up a place. With 3 places, 12 leaves 1 free and -12 leaves none; 1234
  // gives -1, which calls for "%".
  const int free = places - int(negative) - digits;
  if (overflow != (free < 0)) return shown + (overflow ? "needless \"%\"" : "missing \"%\"");
  // A lone "0" fills one of the free places: zero in 3 places has 3 free, so it shows two spaces
  // and then "0".
  if (!overflow && int(spaces) != free - int(zero && free > 0)) return shown + "misaligned";
  // The "0" must appear exactly when a place is free for it. With 3 decimals, -0.5 reads "-0.500"
  // in 2 places but "-.500" in 1.
  if (!overflow && zero && (free > 0) != (integer == "0")) return shown + "lone zero wrong";
  return "";
}

// The game's countdown picture with its two values, minutes and seconds.
inline std::string CheckGameText(std::string_view text, double minutes, double seconds) {
  const size_t colon = text.find(':', 1);
  if (text.empty() || text[0] != ' ' || colon == std::string_view::npos)
    return "game picture gave \"" + std::string(text) + "\"";
  // In "   4: 5.250" the first space belongs to the picture, the next three characters are the
  // minutes field, and the seconds field follows the colon.
  const std::string first = CheckField(text.substr(1, colon - 1), minutes, 3, 0);
  return first.empty() ? CheckField(text.substr(colon + 1), seconds, 2, 3) : first;
}

}  // namespace screen_fuzz
