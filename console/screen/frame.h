// Frames: what the window draws, made from a page. A frame keeps the page's
// colour numbers, one byte a pixel; only the rows the window paints are
// turned into 32-bit colours, through the palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen/page.h"

namespace console {

// The standard 16-colour VGA palette, 0xRRGGBB.
extern const std::array<uint32_t, 16> Palette;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // colour numbers 0 to 15, row-major, top row first
  TextMarks marks;              // the page's, for readers of the screen as text
};

// Turns a page into a frame of the same size (resizing the frame if needed).
void PageToFrame(const Page& page, Frame* frame);

// Whether frame is exactly what PageToFrame would make of page.
bool FrameShowsPage(const Frame& frame, const Page& page);

// The colours of count rows of frame from row first on, 0xRRGGBB, into out
// (room for count * width words).
void FrameRowsToColours(const Frame& frame, int first, int count, uint32_t* out);

// The whole frame in colours; for tests and screenshots of frames.
std::vector<uint32_t> FrameColours(const Frame& frame);

}  // namespace console
