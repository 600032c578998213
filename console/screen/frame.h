// Frames: what the window draws, made from a page (by PageToFrame, in
// console/frames/page_to_frame.h). A frame keeps the page's colour numbers,
// one byte a pixel; only the rows the window paints are turned into 32-bit
// colours, through the palette.
#pragma once

#include <array>
#include <cstddef>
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
  // The page's cell record and row stamps as they were when the frame was
  // made (page.h); empty for a frame of a page without them.
  std::vector<WrittenCell> cells;
  std::vector<uint64_t> rowWrites;
};

inline int TextRows(const Frame& frame) { return frame.height / CellHeight; }
inline int TextColumns(const Frame& frame) { return frame.width / CellWidth; }

inline bool HasCellRecord(const Frame& frame) {
  return !frame.rowWrites.empty() && frame.rowWrites.size() == size_t(TextRows(frame)) &&
         frame.cells.size() == size_t(TextRows(frame)) * TextColumns(frame);
}

// Whether text row (0-based) may hold other pixels in the two (frames or
// pages of one size): false only when both have stamps and the row's agree.
template <typename A, typename B>
bool RowMayDiffer(const A& a, const B& b, int row) {
  return a.rowWrites.size() != b.rowWrites.size() || size_t(row) >= a.rowWrites.size() ||
         a.rowWrites[size_t(row)] == 0 || a.rowWrites[size_t(row)] != b.rowWrites[size_t(row)];
}

// The colours of count rows of frame from row first on, 0xRRGGBB, into out
// (room for count * width words).
void FrameRowsToColours(const Frame& frame, int first, int count, uint32_t* out);

// The whole frame in colours; for tests and screenshots of frames.
std::vector<uint32_t> FrameColours(const Frame& frame);

}  // namespace console
