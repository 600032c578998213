#include "support/screen_text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "console/font_cp437.h"

namespace {

using console::CellHeight;
using console::CellWidth;
using console::Glyph;

// Glyph pattern to character. Some patterns occur more than once in the font
// (the blanks 0, 32 and 255); printable ASCII wins, then the lower code.
const std::map<Glyph, unsigned char>& GlyphCodes() {
  static const auto* codes = [] {
    auto* map = new std::map<Glyph, unsigned char>;
    for (int code = 32; code <= 126; ++code) map->emplace(console::Cp437Font[code], code);
    for (int code = 0; code < 256; ++code) map->emplace(console::Cp437Font[code], code);
    return map;
  }();
  return *codes;
}

// Pixels are read as opaque values (page colour numbers or 0xRRGGBB) and
// turned into colour numbers only for the result.
using ColourOf = int (*)(uint32_t value);
using Counts = std::unordered_map<uint32_t, size_t>;

struct Reading {
  unsigned char ch;
  uint32_t foreground;
  uint32_t background;
};

Glyph CellPattern(const uint32_t* cell, int stride, uint32_t foreground) {
  Glyph glyph{};
  for (int line = 0; line < CellHeight; ++line)
    for (int bit = 0; bit < CellWidth; ++bit)
      if (cell[line * stride + bit] == foreground) glyph[line] |= uint8_t(0x80u >> bit);
  return glyph;
}

std::optional<Reading> ReadAs(const uint32_t* cell, int stride, uint32_t foreground,
                              uint32_t background) {
  const auto found = GlyphCodes().find(CellPattern(cell, stride, foreground));
  if (found == GlyphCodes().end()) return std::nullopt;
  return Reading{found->second, foreground, background};
}

size_t CountOf(const Counts& counts, uint32_t value) {
  const auto found = counts.find(value);
  return found == counts.end() ? 0 : found->second;
}

// Two colours, and the pattern matches a glyph both ways round (a half block
// and its opposite half): the background is the colour more common on the
// whole screen, then in the cell, then the lower character code wins.
Reading Prefer(const Reading& a, const Reading& b, const Counts& screen, const Counts& cell) {
  const auto rank = [&](const Reading& r) {
    return std::make_tuple(CountOf(screen, r.background), CountOf(cell, r.background), -int(r.ch));
  };
  return rank(a) >= rank(b) ? a : b;
}

ScreenCell ReadCell(const uint32_t* cell, int stride, const Counts& screen, ColourOf colourOf) {
  Counts counts;
  for (int line = 0; line < CellHeight; ++line)
    for (int bit = 0; bit < CellWidth; ++bit) ++counts[cell[line * stride + bit]];
  std::vector<std::pair<uint32_t, size_t>> byCount(counts.begin(), counts.end());
  std::sort(byCount.begin(), byCount.end(), [](const auto& x, const auto& y) {
    return x.second != y.second ? x.second > y.second : x.first < y.first;
  });

  const uint32_t common = byCount[0].first;
  if (byCount.size() == 1) return {' ', colourOf(common), colourOf(common)};
  if (byCount.size() > 2) return {'?', -1, colourOf(common)};

  const uint32_t rare = byCount[1].first;
  const auto upright = ReadAs(cell, stride, rare, common);
  const auto inverse = ReadAs(cell, stride, common, rare);
  Reading reading{'?', rare, common};
  if (upright && inverse)
    reading = Prefer(*upright, *inverse, screen, counts);
  else if (upright || inverse)
    reading = upright ? *upright : *inverse;
  return {reading.ch, colourOf(reading.foreground), colourOf(reading.background)};
}

ScreenText ReadValues(const std::vector<uint32_t>& values, int width, int height,
                      ColourOf colourOf) {
  ScreenText text;
  text.columns = width / CellWidth;
  text.rows = height / CellHeight;
  Counts screen;
  for (uint32_t value : values) ++screen[value];
  for (int row = 0; row < text.rows; ++row)
    for (int column = 0; column < text.columns; ++column) {
      const uint32_t* cell = values.data() + size_t(row) * CellHeight * width + column * CellWidth;
      text.cells.push_back(ReadCell(cell, width, screen, colourOf));
    }
  return text;
}

int PageColour(uint32_t value) { return value < console::Palette.size() ? int(value) : -1; }

int PaletteColour(uint32_t rgb) {
  const auto found = std::find(console::Palette.begin(), console::Palette.end(), rgb);
  return found == console::Palette.end() ? -1 : int(found - console::Palette.begin());
}

}  // namespace

const ScreenCell& ScreenText::At(int row, int column) const {
  if (row < 1 || row > rows || column < 1 || column > columns)
    throw std::out_of_range("ScreenText::At(" + std::to_string(row) + ", " +
                            std::to_string(column) + ")");
  return cells[size_t(row - 1) * columns + (column - 1)];
}

std::string ScreenText::Row(int row) const {
  std::string line;
  for (int column = 1; column <= columns; ++column) line += char(At(row, column).ch);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string ScreenText::Text() const {
  std::string all;
  for (int row = 1; row <= rows; ++row) all += Row(row) + '\n';
  all.erase(all.find_last_not_of('\n') + 1);
  return all;
}

ScreenText ReadPage(const console::Page& page) {
  return ReadValues(std::vector<uint32_t>(page.pixels.begin(), page.pixels.end()), page.width,
                    page.height, PageColour);
}

ScreenText ReadFrame(const console::Frame& frame) {
  return ReadPixels(console::FrameColours(frame).data(), frame.width, frame.height);
}

ScreenText ReadPixels(const uint32_t* pixels, int width, int height) {
  std::vector<uint32_t> rgb(pixels, pixels + size_t(width) * height);
  for (uint32_t& value : rgb) value &= 0xFFFFFF;  // a screenshot's unused top byte
  return ReadValues(rgb, width, height, PaletteColour);
}
