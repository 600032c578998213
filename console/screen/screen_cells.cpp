#include "console/screen/screen_cells.h"

#include <array>
#include <cstring>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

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

// The whole screen's colour counts, taken only when a cell needs them: from
// the pixels, or from the cell record (each cell's glyph's set pixels in its
// foreground, the rest in its background), which counts the same.
class ScreenCounts {
 public:
  ScreenCounts(const uint8_t* values, size_t size) : values_(values), size_(size) {}
  explicit ScreenCounts(const std::vector<WrittenCell>& cells) : cells_(&cells) {}
  uint32_t Of(uint8_t value) {
    if (!counted_) Count();
    return counts_[value];
  }

 private:
  void Count();
  const uint8_t* values_ = nullptr;
  size_t size_ = 0;
  const std::vector<WrittenCell>* cells_ = nullptr;
  bool counted_ = false;
  Counts counts_;
};

int ColourOf(uint8_t value) { return value < ColourCount ? value : -1; }

Glyph PatternOf(const uint8_t* cell, int stride, uint8_t foreground) {
  Glyph glyph{};
  for (int line = 0; line < CellHeight; ++line) {
    const uint8_t* pixel = cell + size_t(line) * stride;
    uint8_t bits = 0;
    for (int bit = 0; bit < CellWidth; ++bit)
      bits |= uint8_t(pixel[bit] == foreground) << (7 - bit);
    glyph[line] = bits;
  }
  return glyph;
}

std::optional<unsigned char> GlyphOf(const Glyph& pattern) {
  const auto found = GlyphCodes().find(pattern);
  if (found == GlyphCodes().end()) return std::nullopt;
  return found->second;
}

Glyph Inverse(Glyph glyph) {
  for (uint8_t& bits : glyph) bits = uint8_t(~bits);
  return glyph;
}

// What the reader needs of each code's glyph to read a written cell as it
// would read its pixels. Never destroyed, as GlyphCodes.
struct GlyphFacts {
  uint8_t setPixels = 0;                 // of the 128
  unsigned char reads = 0;               // the code its pattern reads as
  std::optional<unsigned char> inverse;  // the code its inverse reads as, if a glyph
};
const std::array<GlyphFacts, 256>& FactsOfGlyphs() {
  static const auto* facts = [] {
    auto* all = new std::array<GlyphFacts, 256>;
    for (int code = 0; code < 256; ++code) {
      GlyphFacts& fact = (*all)[code];
      for (uint8_t bits : Cp437Font[code]) fact.setPixels += uint8_t(__builtin_popcount(bits));
      fact.reads = *GlyphOf(Cp437Font[code]);
      fact.inverse = GlyphOf(Inverse(Cp437Font[code]));
    }
    return all;
  }();
  return *facts;
}

void ScreenCounts::Count() {
  counts_.fill(0);
  if (cells_) {
    const auto& facts = FactsOfGlyphs();
    for (const WrittenCell& cell : *cells_) {
      const uint32_t set = facts[cell.code].setPixels;
      counts_[cell.foreground] += set;
      counts_[cell.background] += CellWidth * CellHeight - set;
    }
  } else {
    for (size_t i = 0; i < size_; ++i) ++counts_[values_[i]];
  }
  counted_ = true;
}

constexpr uint32_t CellPixels = CellWidth * CellHeight;

// A cell of two colours: the commoner is the background (a tie goes to the
// lower value), upright the glyph the rarer colour draws, inverse the glyph
// the commoner draws.
ScreenCell TwoColourCell(uint8_t common, uint8_t rare, uint32_t commonCount,
                         std::optional<unsigned char> upright, std::optional<unsigned char> inverse,
                         ScreenCounts& screen) {
  const uint32_t rareCount = CellPixels - commonCount;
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

// A written cell read as ReadCell reads the pixels it drew.
ScreenCell ReadWrittenCell(const WrittenCell& cell, const GlyphFacts& glyph, ScreenCounts& screen) {
  const uint8_t fg = cell.foreground, bg = cell.background;
  if (fg == bg || glyph.setPixels == 0) return {' ', ColourOf(bg), ColourOf(bg)};
  if (glyph.setPixels == CellPixels) return {' ', ColourOf(fg), ColourOf(fg)};
  // A glyph whose inverse is none reads as itself, whichever colour is commoner.
  if (!glyph.inverse) return {glyph.reads, ColourOf(fg), ColourOf(bg)};
  const uint32_t set = glyph.setPixels, unset = CellPixels - set;
  const bool fgCommon = set > unset || (set == unset && fg < bg);
  const uint8_t common = fgCommon ? fg : bg, rare = fgCommon ? bg : fg;
  const uint32_t commonCount = fgCommon ? set : unset;
  // The rarer colour's pattern is the glyph when it is the foreground, its inverse otherwise.
  if (rare == fg)
    return TwoColourCell(common, rare, commonCount, glyph.reads, glyph.inverse, screen);
  return TwoColourCell(common, rare, commonCount, glyph.inverse, glyph.reads, screen);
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
  const Glyph pattern = PatternOf(cell, stride, rare);
  return TwoColourCell(common, rare, commonCount, GlyphOf(pattern), GlyphOf(Inverse(pattern)),
                       screen);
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

void ReadWrittenRows(const std::vector<WrittenCell>& cells, int first, int last,
                     ScreenCells* text) {
  ScreenCounts screen(cells);
  const auto& facts = FactsOfGlyphs();
  const size_t begin = size_t(first - 1) * text->columns, end = size_t(last) * text->columns;
  for (size_t at = begin; at < end; ++at)
    text->cells[at] = ReadWrittenCell(cells[at], facts[cells[at].code], screen);
}

template <typename Shown>
ScreenCells ReadWhole(const Shown& shown) {
  if (!HasCellRecord(shown)) {
    ScreenCells text = ReadCells(shown.pixels.data(), shown.width, shown.height);
    text.marks = shown.marks;
    return text;
  }
  ScreenCells text;
  text.columns = TextColumns(shown);
  text.rows = TextRows(shown);
  text.cells.resize(shown.cells.size());
  ReadWrittenRows(shown.cells, 1, text.rows, &text);
  text.marks = shown.marks;
  return text;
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

ScreenCells ReadScreenCells(const Frame& frame) { return ReadWhole(frame); }
ScreenCells ReadScreenCells(const Page& page) { return ReadWhole(page); }

void ReadRowsInto(const Frame& frame, int first, int last, ScreenCells* cells) {
  if (HasCellRecord(frame))
    ReadWrittenRows(frame.cells, first, last, cells);
  else
    ReadRows(frame.pixels.data(), frame.width, frame.height, first, last, cells);
  cells->marks = frame.marks;
}

ChangedRowReader::ChangedRowReader(int rows, int columns)
    : rowsRead_(size_t(rows), 1),
      cells_{rows, columns, std::vector<ScreenCell>(size_t(rows) * columns), {}} {}

const ScreenCells& ChangedRowReader::Read(const Frame& frame) {
  const int rows = frame.height / CellHeight, columns = frame.width / CellWidth;
  const bool sameSize = cells_.rows == rows && cells_.columns == columns;
  if (!sameSize)
    cells_ = ScreenCells{rows, columns, std::vector<ScreenCell>(size_t(rows) * columns), {}};
  rowsRead_.assign(size_t(rows), 0);
  // Without stamps to go by (a frame of a page without a record, or after
  // Forget), every row is read again.
  const bool byStamps = sameSize && HasCellRecord(frame) && stamps_.size() == size_t(rows);
  for (int row = 0; row < rows; ++row) {
    if (byStamps && stamps_[size_t(row)] != 0 &&
        stamps_[size_t(row)] == frame.rowWrites[size_t(row)])
      continue;
    ReadRowsInto(frame, row + 1, row + 1, &cells_);
    rowsRead_[size_t(row)] = 1;
  }
  if (HasCellRecord(frame))
    stamps_.assign(frame.rowWrites.begin(), frame.rowWrites.end());
  else
    stamps_.clear();
  cells_.marks = frame.marks;
  return cells_;
}

}  // namespace console
