/*
 * Copies a page's pixels into a frame as 4-bit palette indices, and looks colours up only when
 * rows are read out.
 */
#include "console/frame.h"

#include <cstddef>

namespace console {

void PageToFrame(const Page& page, Frame* frame) {
  frame->width = page.width;
  frame->height = page.height;
  frame->pixels.resize(page.pixels.size());
  const uint8_t* from = page.pixels.data();
  uint8_t* to = frame->pixels.data();
  // The mask keeps a stray byte inside the palette when the frame is painted.
  for (size_t i = 0, n = page.pixels.size(); i < n; ++i) to[i] = from[i] & 0x0F;
}

// Rows count from 0, and out needs room for count * width colours: at width 640, first 2 and count
// 3 read pixels 1280 to 3199.
void FrameRowsToColours(const Frame& frame, int first, int count, uint32_t* out) {
  const size_t begin = static_cast<size_t>(first) * frame.width;
  const size_t end = begin + static_cast<size_t>(count) * frame.width;
  const uint8_t* from = frame.pixels.data();
  for (size_t i = begin; i < end; ++i) *out++ = Palette[from[i] & 0x0F];
}

std::vector<uint32_t> FrameColours(const Frame& frame) {
  std::vector<uint32_t> colours(frame.pixels.size());
  FrameRowsToColours(frame, 0, frame.height, colours.data());
  return colours;
}

}  // namespace console
