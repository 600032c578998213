/*
 * Draws font characters into a pixel canvas and scales a finished picture up to a square icon by
 * whole factors, so that its pixels stay sharp.
 */
#include "app/icon/canvas.h"

#include <algorithm>
#include <stdexcept>

#include "console/screen/font_cp437.h"

namespace icon {

void DrawGlyph(Canvas* canvas, uint8_t code, int x, int y, uint8_t colour) {
  const console::Glyph& rows = console::Cp437Font[code];
  for (int gy = 0; gy < 16; ++gy) {
    for (int gx = 0; gx < 8; ++gx) {
      const int px = x + gx, py = y + gy;
      // The highest bit of a row is its leftmost pixel. Clear bits and pixels off the canvas leave
      // it unchanged.
      if ((rows[gy] & (0x80 >> gx)) && px >= 0 && px < canvas->width && py >= 0 &&
          py < canvas->height)
        canvas->pixels[py * canvas->width + px] = colour;
    }
  }
}

Canvas Enlarge(const Canvas& picture, int size) {
  // A 32 by 16 picture at size 100 gets factor 3, the smaller of 3 and 6, then margins of 2 left
  // and 26 above.
  const int factor = std::min(size / picture.width, size / picture.height);
  if (factor < 1) throw std::invalid_argument("icon size smaller than the picture");
  Canvas out(size, size);
  const int left = (size - picture.width * factor) / 2;
  const int top = (size - picture.height * factor) / 2;
  for (int y = 0; y < picture.height * factor; ++y)
    for (int x = 0; x < picture.width * factor; ++x)
      out.pixels[(top + y) * size + left + x] =
          picture.pixels[(y / factor) * picture.width + x / factor];
  return out;
}

}  // namespace icon
