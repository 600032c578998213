/*
 * Copies a page into a frame and tells whether a frame already shows a page, passing over the text
 * rows that RowMayDiffer rules out by their stamps. MakeFrame first puts FrameShowsPage to the
 * newest frame, and calls PageToFrame on a free slot only when the answer is no.
 */
#include "console/frames/page_to_frame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace console {

namespace {

// The pixel count is checked too: a cells-only frame can match a page's width and height, and a
// row copy would then write past its empty pixels.
bool SameSize(const Frame& frame, const Page& page) {
  return frame.width == page.width && frame.height == page.height &&
         frame.pixels.size() == page.pixels.size();
}

size_t RowBytes(const Page& page) { return size_t(page.width) * CellHeight; }

}  // namespace

void PageToFrame(const Page& page, Frame* frame) {
  frame->marks = page.marks;
  if (!SameSize(*frame, page) || !HasCellRecord(page) || !HasCellRecord(*frame)) {
    frame->width = page.width;
    frame->height = page.height;
    // A plain copy, the cheapest there is; the colour lookup masks each byte.
    frame->pixels.assign(page.pixels.begin(), page.pixels.end());
    frame->cells.assign(page.cells.begin(), page.cells.end());
    frame->rowWrites.assign(page.rowWrites.begin(), page.rowWrites.end());
    return;
  }
  const size_t rowBytes = RowBytes(page), columns = size_t(TextColumns(page));
  const bool pixels = !page.pixels.empty();  // none where the process keeps cells only
  for (int row = 0; row < TextRows(page); ++row) {
    // The stamps compared are this slot's own: a reused slot can be several frames behind the
    // newest.
    if (!RowMayDiffer(*frame, page, row)) continue;
    if (pixels)
      std::copy_n(page.pixels.begin() + row * rowBytes, rowBytes,
                  frame->pixels.begin() + row * rowBytes);
    std::copy_n(page.cells.begin() + row * columns, columns, frame->cells.begin() + row * columns);
    // The stamp goes with the row's contents, or the next comparison would judge the row by an
    // outdated one.
    frame->rowWrites[size_t(row)] = page.rowWrites[size_t(row)];
  }
}

bool FrameShowsPage(const Frame& frame, const Page& page) {
  if (!SameSize(frame, page)) return false;
  if (!HasCellRecord(page) || !HasCellRecord(frame)) return frame.pixels == page.pixels;
  const size_t rowBytes = RowBytes(page), columns = size_t(TextColumns(page));
  // Without pixels the cells are all there is, and equal cells draw equal pixels.
  const bool pixels = !page.pixels.empty();
  for (int row = 0; row < TextRows(page); ++row) {
    // A differing stamp only makes the row a candidate; one rewritten to the same picture still
    // compares equal.
    if (!RowMayDiffer(frame, page, row)) continue;
    const bool same = pixels ? std::memcmp(frame.pixels.data() + row * rowBytes,
                                           page.pixels.data() + row * rowBytes, rowBytes) == 0
                             : std::equal(page.cells.begin() + row * columns,
                                          page.cells.begin() + (row + 1) * columns,
                                          frame.cells.begin() + row * columns);
    if (!same) return false;
  }
  return true;
}

}  // namespace console
