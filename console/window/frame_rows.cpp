#include "console/window/frame_rows.h"

#include <algorithm>
#include <cstring>

namespace console {
namespace {

bool SameSize(const Frame& a, const Frame& b) {
  return a.width == b.width && a.height == b.height &&
         a.pixels.size() == b.pixels.size();
}

bool RowEqual(const Frame& a, const Frame& b, int row) {
  const size_t offset = static_cast<size_t>(row) * a.width;
  return std::memcmp(a.pixels.data() + offset, b.pixels.data() + offset,
                     a.width * sizeof(uint32_t)) == 0;
}

}  // namespace

RowBand ChangedRows(const Frame& shown, const Frame& next) {
  if (!SameSize(shown, next)) return {0, next.height};
  int first = 0;
  while (first < next.height && RowEqual(shown, next, first)) ++first;
  if (first == next.height) return {0, 0};
  int last = next.height - 1;
  while (RowEqual(shown, next, last)) --last;
  return {first, last - first + 1};
}

void CopyRows(const Frame& next, RowBand band, Frame* shown) {
  if (!SameSize(*shown, next)) {
    *shown = next;
    return;
  }
  const size_t offset = static_cast<size_t>(band.first) * next.width;
  std::copy_n(next.pixels.begin() + offset, static_cast<size_t>(band.count) * next.width,
              shown->pixels.begin() + offset);
}

}  // namespace console
