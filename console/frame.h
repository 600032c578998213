// Frames: what the window draws, made from a page through the palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/page.h"

namespace console {

// The standard 16-colour VGA palette, 0xRRGGBB.
extern const std::array<uint32_t, 16> Palette;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row-major, top row first
};

// Turns a page into a frame of the same size (resizing the frame if needed).
void PageToFrame(const Page& page, Frame* frame);

}  // namespace console
