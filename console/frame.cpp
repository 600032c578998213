#include "console/frame.h"

#include <cstddef>

namespace console {

void PageToFrame(const Page& page, Frame* frame) {
  frame->width = page.width;
  frame->height = page.height;
  frame->pixels.resize(page.pixels.size());
  const uint8_t* from = page.pixels.data();
  uint32_t* to = frame->pixels.data();
  // A plain table lookup per pixel; the mask keeps a stray byte inside the table.
  for (size_t i = 0, n = page.pixels.size(); i < n; ++i) to[i] = Palette[from[i] & 0x0F];
}

}  // namespace console
