// Reads a screenshot in xwd format, or a binary PPM such as the browser
// tests make of a canvas (stdin), back as text, one line per text
// row: "ROW|TEXT|COLOURS", where COLOURS lists runs of cells as
// "foreground,background*count" separated by spaces.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
};

uint32_t BigEndian32(const unsigned char* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

int Shift(uint32_t mask) {
  int shift = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++shift;
  return shift;
}

// A channel of mask's width widened to 8 bits (5 or 6 bits on a 15- or 16-bit
// screen), so the picture's colours read back as near their own as it holds.
uint32_t Channel(uint32_t value, uint32_t mask) {
  const int shift = Shift(mask);
  int bits = 0;
  for (uint32_t m = mask >> shift; m & 1; m >>= 1) ++bits;
  const uint32_t channel = (value & mask) >> shift;
  if (bits >= 8) return channel >> (bits - 8);
  if (bits == 0) return 0;
  // The top bits repeated below: 5 bits abcde give abcdeabc.
  const uint32_t top = channel << (8 - bits);
  uint32_t wide = top;
  for (int filled = bits; filled < 8; filled += bits) wide |= top >> filled;
  return wide & 0xff;
}

// The TrueColor images that xwd takes of a 24-bit screen (32 bits a pixel)
// and of a 15- or 16-bit one (16 bits a pixel).
bool ParseXwd(const std::vector<unsigned char>& file, Screenshot* shot) {
  if (file.size() < 100) return false;
  auto field = [&](int index) { return BigEndian32(file.data() + 4 * index); };
  const uint32_t headerSize = field(0), width = field(4), height = field(5);
  const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
  const uint32_t red = field(14), green = field(15), blue = field(16), colours = field(19);
  const size_t start = headerSize + 12 * static_cast<size_t>(colours);
  if ((bitsPerPixel != 32 && bitsPerPixel != 16) ||
      file.size() < start + static_cast<size_t>(bytesPerLine) * height)
    return false;
  const uint32_t bytes = bitsPerPixel / 8;
  shot->width = static_cast<int>(width);
  shot->height = static_cast<int>(height);
  shot->pixels.resize(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = file.data() + start + y * bytesPerLine + bytes * x;
      uint32_t value = 0;
      for (uint32_t i = 0; i < bytes; ++i)
        value |= uint32_t{p[byteOrder == 0 ? i : bytes - 1 - i]} << (8 * i);
      shot->pixels[y * width + x] =
          Channel(value, red) << 16 | Channel(value, green) << 8 | Channel(value, blue);
    }
  }
  return true;
}

// "P6 width height 255" and 8-bit RGB: what a canvas's pixels become.
bool ParsePpm(const std::vector<unsigned char>& file, Screenshot* shot) {
  const std::string head(file.begin(), file.begin() + std::min<size_t>(file.size(), 64));
  int width = 0, height = 0, maximum = 0, length = 0;
  if (std::sscanf(head.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &length) != 3 ||
      maximum != 255 || width <= 0 || height <= 0)
    return false;
  const size_t start = static_cast<size_t>(length) + 1;  // one white space after the maximum
  if (file.size() < start + size_t(3) * width * height) return false;
  shot->width = width;
  shot->height = height;
  shot->pixels.resize(size_t(width) * height);
  for (size_t i = 0; i < shot->pixels.size(); ++i) {
    const unsigned char* p = file.data() + start + 3 * i;
    shot->pixels[i] = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  return true;
}

std::string ColourRuns(const ScreenText& text, int row) {
  std::string runs;
  for (int column = 1; column <= text.columns;) {
    const ScreenCell& cell = text.At(row, column);
    int count = 0;
    while (column <= text.columns && text.At(row, column).foreground == cell.foreground &&
           text.At(row, column).background == cell.background)
      ++column, ++count;
    if (!runs.empty()) runs += ' ';
    runs += std::to_string(cell.foreground) + ',' + std::to_string(cell.background) + '*' +
            std::to_string(count);
  }
  return runs;
}

}  // namespace

int main() {
  std::vector<unsigned char> file((std::istreambuf_iterator<char>(std::cin)),
                                  std::istreambuf_iterator<char>());
  Screenshot shot;
  if (!ParsePpm(file, &shot) && !ParseXwd(file, &shot)) {
    std::fprintf(stderr, "screen_dump: neither a 16- or 32-bit xwd image nor a PPM\n");
    return 1;
  }
  const ScreenText text = ReadPixels(shot.pixels.data(), shot.width, shot.height);
  std::printf("size|%d|%d\n", shot.width, shot.height);
  for (int row = 1; row <= text.rows; ++row)
    std::printf("%d|%s|%s\n", row, text.Row(row).c_str(), ColourRuns(text, row).c_str());
  return 0;
}
