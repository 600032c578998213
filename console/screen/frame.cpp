#include "console/screen/frame.h"

#include <cstddef>

namespace console {

void FrameRowsToColours(const Frame& frame, int first, int count, uint32_t* out) {
  const size_t begin = static_cast<size_t>(first) * frame.width;
  const size_t end = begin + static_cast<size_t>(count) * frame.width;
  const uint8_t* from = frame.pixels.data();
  // The mask keeps a stray byte inside the palette.
  for (size_t i = begin; i < end; ++i) *out++ = Palette[from[i] & 0x0F];
}

std::vector<uint32_t> FrameColours(const Frame& frame) {
  std::vector<uint32_t> colours(frame.pixels.size());
  FrameRowsToColours(frame, 0, frame.height, colours.data());
  return colours;
}

}  // namespace console
