/*
 * Maps colour numbers to 32-bit colours by table lookup; the whole-frame conversion is the row
 * conversion run from row 0 over the full height.
 */
#include "console/screen/frame.h"

#include <cstddef>

namespace console {

const std::array<uint32_t, 16> Palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void FrameRowsToColours(const Frame& frame, int first, int count, uint32_t* out) {
  // Rows count from 0: at width 640, first 2 and count 3 read indices 1280 up to, not including,
  // 3200.
  const size_t begin = static_cast<size_t>(first) * frame.width;
  const size_t end = begin + static_cast<size_t>(count) * frame.width;
  const uint8_t* from = frame.pixels.data();
  // The mask keeps a stray byte inside the palette.
  for (size_t i = begin; i < end; ++i) *out++ = Palette[from[i] & 0x0F];
}

std::vector<uint32_t> FrameColours(const Frame& frame) {
  // Sized by pixels but filled by height * width, so the two must agree.
  std::vector<uint32_t> colours(frame.pixels.size());
  FrameRowsToColours(frame, 0, frame.height, colours.data());
  return colours;
}

}  // namespace console
