#include "console/screen/screen_cells.h"

#include <array>
#include <cstring>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "console/screen/font_cp437.h"

namespace console {
namespace {

struct GlyphHash {
  size_t operator()(const Glyph& glyph) const {
    uint64_t halves[2];
    std::memcpy(halves, glyph.data(), sizeof halves);
    return std::hash<uint64_t>()(halves[0] * 0x9E3779B97F4A7C15ull ^ halves[1]);
  }
};

// Glyph pattern to character. Some patterns occur more than once in the font
// (the blanks 0, 32 and 255); printable ASCII wins, then the lower code.
// Never destroyed: the accessible view's thread may still read a screen
// while the process exits.
const std::unordered_map<Glyph, unsigned char, GlyphHash>& GlyphCodes() {
  static const auto* codes = [] {
    auto* map = new std::unordered_map<Glyph, unsigned char, GlyphHash>;
    for (int code = 32; code <= 126; ++code) map->emplace(Cp437Font[code], code);
    for (int code = 0; code < 256; ++code) map->emplace(Cp437Font[code], code);
    return map;
  }();
  return *codes;
}

using Counts = std::array<uint32_t, 256>;

// The whole screen's colour counts, taken only when a cell needs them.
class ScreenCounts {
 public:
  ScreenCounts(const uint8_t* values, size_t size) : values_(values), size_(size) {}
  uint32_t Of(uint8_t value) {
    if (!counted_) {
      counts_.fill(0);
      for (size_t i = 0; i < size_; ++i) ++counts_[values_[i]];
      counted_ = true;
    }
    return counts_[value];
  }

 private:
  const uint8_t* values_;
  size_t size_;
  bool counted_ = false;
  Counts counts_;
};

int ColourOf(uint8_t value) { return value < ColourCount ? value : -1; }

Glyph PatternOf(const uint8_t* cell, int stride, uint8_t foreground) {
  Glyph glyph{};
  for (int line = 0; line < CellHeight; ++line) {
    const uint8_t* pixel = cell + size_t(line) * stride;
    uint8_t bits = 0;
    for (int bit = 0; bit < CellWidth; ++bit) bits |= uint8_t(pixel[bit] == foreground) << (7 - bit);
    glyph[line] = bits;
  }
  return glyph;
}

std::optional<unsigned char> GlyphOf(const Glyph& pattern) {
  const auto found = GlyphCodes().find(pattern);
  if (found == GlyphCodes().end()) return std::nullopt;
  return found->second;
}

ScreenCell ReadCell(const uint8_t* cell, int stride, ScreenCounts& screen) {
  const uint8_t first = cell[0];
  int second = -1;
  bool more = false;
  uint32_t firstCount = 0;
  for (int line = 0; line < CellHeight; ++line) {
    const uint8_t* pixel = cell + size_t(line) * stride;
    for (int bit = 0; bit < CellWidth; ++bit) {
      const uint8_t value = pixel[bit];
      if (value == first) {
        ++firstCount;
      } else if (second < 0) {
        second = value;
      } else if (value != second) {
        more = true;
      }
    }
  }
  if (second < 0) return {' ', ColourOf(first), ColourOf(first)};

  constexpr uint32_t CellPixels = CellWidth * CellHeight;
  if (more) {  // the rare case: count them all for the commonest
    Counts counts{};
    for (int line = 0; line < CellHeight; ++line)
      for (int bit = 0; bit < CellWidth; ++bit) ++counts[cell[size_t(line) * stride + bit]];
    int common = 0;
    for (int value = 1; value < 256; ++value)
      if (counts[value] > counts[common]) common = value;
    return {'?', -1, ColourOf(uint8_t(common))};
  }

  // The commoner colour is the background; a tie goes to the lower value.
  const uint32_t secondCount = CellPixels - firstCount;
  const bool firstCommon =
      firstCount > secondCount || (firstCount == secondCount && first < uint8_t(second));
  const uint8_t common = firstCommon ? first : uint8_t(second);
  const uint8_t rare = firstCommon ? uint8_t(second) : first;
  const uint32_t commonCount = firstCommon ? firstCount : secondCount;
  const uint32_t rareCount = CellPixels - commonCount;

  const Glyph pattern = PatternOf(cell, stride, rare);
  const auto upright = GlyphOf(pattern);
  Glyph inversePattern = pattern;
  for (uint8_t& bits : inversePattern) bits = uint8_t(~bits);
  const auto inverse = GlyphOf(inversePattern);

  if (upright && inverse) {
    // Both ways round (a half block and its opposite half): the background
    // is the colour more common on the whole screen, then in the cell, then
    // the lower character code wins.
    const auto rankUpright = std::make_tuple(screen.Of(common), commonCount, -int(*upright));
    const auto rankInverse = std::make_tuple(screen.Of(rare), rareCount, -int(*inverse));
    if (rankUpright >= rankInverse) return {*upright, ColourOf(rare), ColourOf(common)};
    return {*inverse, ColourOf(common), ColourOf(rare)};
  }
  if (upright) return {*upright, ColourOf(rare), ColourOf(common)};
  if (inverse) return {*inverse, ColourOf(common), ColourOf(rare)};
  return {'?', ColourOf(rare), ColourOf(common)};
}

void ReadRows(const uint8_t* values, int width, int height, int first, int last,
              ScreenCells* text) {
  ScreenCounts screen(values, size_t(width) * height);
  for (int row = first; row <= last; ++row)
    for (int column = 1; column <= text->columns; ++column) {
      const uint8_t* cell =
          values + size_t(row - 1) * CellHeight * width + size_t(column - 1) * CellWidth;
      text->cells[size_t(row - 1) * text->columns + (column - 1)] = ReadCell(cell, width, screen);
    }
}

}  // namespace

ScreenCells ReadCells(const uint8_t* values, int width, int height) {
  ScreenCells text;
  text.columns = width / CellWidth;
  text.rows = height / CellHeight;
  text.cells.resize(size_t(text.rows) * text.columns);
  ReadRows(values, width, height, 1, text.rows, &text);
  return text;
}

ScreenCells ReadScreenCells(const Frame& frame) {
  ScreenCells text = ReadCells(frame.pixels.data(), frame.width, frame.height);
  text.marks = frame.marks;
  return text;
}

ScreenCells ReadScreenCells(const Page& page) {
  ScreenCells text = ReadCells(page.pixels.data(), page.width, page.height);
  text.marks = page.marks;
  return text;
}

void ReadRowsInto(const Frame& frame, int first, int last, ScreenCells* cells) {
  ReadRows(frame.pixels.data(), frame.width, frame.height, first, last, cells);
  cells->marks = frame.marks;
}

ChangedRowReader::ChangedRowReader(int rows, int columns)
    : cells_{rows, columns, std::vector<ScreenCell>(size_t(rows) * columns), {}} {}

const ScreenCells& ChangedRowReader::Read(const Frame& frame) {
  const int rows = frame.height / CellHeight, columns = frame.width / CellWidth;
  if (pixels_.size() != frame.pixels.size() || cells_.rows != rows || cells_.columns != columns) {
    cells_ = ScreenCells{rows, columns, std::vector<ScreenCell>(size_t(rows) * columns), {}};
    if (rows > 0) ReadRowsInto(frame, 1, rows, &cells_);
    pixels_ = frame.pixels;
    cells_.marks = frame.marks;
    return cells_;
  }
  const size_t rowBytes = size_t(frame.width) * CellHeight;
  for (int row = 1; row <= rows; ++row) {
    const uint8_t* now = frame.pixels.data() + size_t(row - 1) * rowBytes;
    uint8_t* read = pixels_.data() + size_t(row - 1) * rowBytes;
    if (std::memcmp(now, read, rowBytes) == 0) continue;
    ReadRowsInto(frame, row, row, &cells_);
    std::memcpy(read, now, rowBytes);
  }
  cells_.marks = frame.marks;
  return cells_;
}

}  // namespace console
