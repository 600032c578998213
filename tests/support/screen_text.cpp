/*
 * Turns a page, a frame or raw screenshot pixels into one ScreenText that tests can query by row
 * and column, both counted from 1. The three readers differ in their input and meet in FromCells;
 * raw pixels are first mapped to colour numbers.
 */
#include "support/screen_text.h"

#include <algorithm>
#include <stdexcept>

namespace {

ScreenText FromCells(console::ScreenCells cells) {
  ScreenText text;
  text.rows = cells.rows;
  text.columns = cells.columns;
  text.cells = std::move(cells.cells);
  text.marks = cells.marks;
  return text;
}

// A screenshot's colour as a colour number; anything else is one value
// outside the palette.
uint8_t PaletteNumber(uint32_t rgb) {
  const auto found = std::find(console::Palette.begin(), console::Palette.end(), rgb & 0xFFFFFF);
  return found == console::Palette.end() ? 0xFF : uint8_t(found - console::Palette.begin());
}

}  // namespace

const ScreenCell& ScreenText::At(int row, int column) const {
  if (row < 1 || row > rows || column < 1 || column > columns)
    throw std::out_of_range("ScreenText::At(" + std::to_string(row) + ", " +
                            std::to_string(column) + ")");
  // Cells lie row by row: At(2, 3) with 80 columns is index 82.
  return cells[size_t(row - 1) * columns + (column - 1)];
}

std::string ScreenText::Row(int row) const {
  std::string line;
  for (int column = 1; column <= columns; ++column) line += char(At(row, column).ch);
  // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string ScreenText::Text() const {
  std::string all;
  for (int row = 1; row <= rows; ++row) all += Row(row) + '\n';
  all.erase(all.find_last_not_of('\n') + 1);
  return all;
}

ScreenText ReadPage(const console::Page& page) { return FromCells(console::ReadScreenCells(page)); }

ScreenText ReadFrame(const console::Frame& frame) {
  return FromCells(console::ReadScreenCells(frame));
}

ScreenText ReadPixels(const uint32_t* pixels, int width, int height) {
  // The caller's pixels must hold width * height values, row after row.
  std::vector<uint8_t> numbers(size_t(width) * height);
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = PaletteNumber(pixels[i]);
  return FromCells(console::ReadCells(numbers.data(), width, height));
}
