/*
 * Finds the rows in which two frames differ and brings the shown copy up to date with the next
 * one. ChangedRowBands has to run first, since CopyRows and TakeRowStamps overwrite what it
 * compares. Stamps go last: taken before the pixels, they would hide rows still stale.
 */
#include "console/window/frame_rows.h"

#include <algorithm>
#include <cstring>

namespace console::window {
namespace {

bool SameSize(const Frame& a, const Frame& b) {
  return a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size();
}

bool RowEqual(const Frame& a, const Frame& b, int row) {
  const size_t offset = static_cast<size_t>(row) * a.width;
  return std::memcmp(a.pixels.data() + offset, b.pixels.data() + offset, a.width) == 0;
}

}  // namespace

void ChangedRowBands(const Frame& shown, const Frame& next, std::vector<RowBand>* runs) {
  runs->clear();
  if (!SameSize(shown, next)) {
    if (next.height > 0) runs->push_back({0, next.height});
    return;
  }
  // Text rows of the same stamp hold the same pixels: only the others are compared.
  const bool byStamps = HasCellRecord(shown) && HasCellRecord(next);
  for (int row = 0; row < next.height; ++row) {
    if (byStamps && !RowMayDiffer(shown, next, row / CellHeight)) {
      // Skips the rest of the text row: were CellHeight 16, row 32 would become 47, and the loop's
      // own step makes it 48.
      row += CellHeight - 1 - row % CellHeight;
      continue;
    }
    if (RowEqual(shown, next, row)) continue;
    // Only touching rows join a run: changed rows 3, 4 and 7 give {3, 2} and {7, 1}.
    if (!runs->empty() && runs->back().first + runs->back().count == row)
      ++runs->back().count;
    else
      runs->push_back({row, 1});
  }
}

RowBand BoundingBand(const std::vector<RowBand>& runs) {
  if (runs.empty()) return {0, 0};
  const int first = runs.front().first;
  // Relies on runs being in top-to-bottom order: {3, 2} and {7, 1} give {3, 5}.
  return {first, runs.back().first + runs.back().count - first};
}

void CopyRows(const Frame& next, RowBand band, Frame* shown) {
  if (!SameSize(*shown, next)) {
    shown->width = next.width;
    shown->height = next.height;
    shown->pixels = next.pixels;
    return;
  }
  const size_t offset = static_cast<size_t>(band.first) * next.width;
  std::copy_n(next.pixels.begin() + offset, static_cast<size_t>(band.count) * next.width,
              shown->pixels.begin() + offset);
}

void TakeRowStamps(const Frame& next, Frame* shown) {
  shown->rowWrites = next.rowWrites;
  shown->cells = next.cells;
}

}  // namespace console::window
