// The icon's picture: colour numbers of the 16-colour palette, black at start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace icon {

struct Canvas {
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
  int width;
  int height;
  std::vector<uint8_t> pixels;  // row-major, top row first
};

// Paints the set pixels of a glyph with its top-left corner at (x, y); the
// rest of the cell is left as it is. Parts outside the canvas are dropped.
void DrawGlyph(Canvas* canvas, uint8_t code, int x, int y, uint8_t colour);

// The picture enlarged by the largest whole factor that fits in size x size,
// centred on black. The pixels stay sharp, as on the game's screen.
Canvas Enlarge(const Canvas& picture, int size);

}  // namespace icon
