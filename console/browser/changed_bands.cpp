#include "console/browser/changed_bands.h"

#include <algorithm>
#include <array>

namespace console::browser {
namespace {

// The row's changed pixels, [first, end); first == end when none.
struct Span {
  int first = 0;
  int end = 0;
};

Span ChangedSpan(const uint8_t* shown, const uint8_t* now, int width) {
  int first = 0;
  while (first < width && shown[first] == now[first]) ++first;
  if (first == width) return {};
  int end = width;
  while (shown[end - 1] == now[end - 1]) --end;
  return {first, end};
}

// The palette as the RGBA words a canvas takes, read as bytes R, G, B, A on
// this little-endian target.
const std::array<uint32_t, 16>& RgbaPalette() {
  static const std::array<uint32_t, 16> words = [] {
    std::array<uint32_t, 16> out{};
    for (size_t i = 0; i < out.size(); ++i) {
      const uint32_t rgb = Palette[i];
      out[i] = 0xff000000u | (rgb & 0xff) << 16 | (rgb & 0xff00) | (rgb >> 16 & 0xff);
    }
    return out;
  }();
  return words;
}

// The stamps of the picture shown, to compare with a frame's (RowMayDiffer).
struct ShownStamps {
  const std::vector<uint64_t>& rowWrites;
};

}  // namespace

void ChangedBands(const std::vector<uint8_t>& shown, const std::vector<uint64_t>& shownStamps,
                  const Frame& frame, std::vector<Band>* bands) {
  bands->clear();
  const int width = frame.width;
  Band* open = nullptr;  // the band of the run of changed rows that ends at the row above
  int left = 0, right = 0;
  for (int y = 0; y < frame.height; ++y) {
    Span span;
    if (RowMayDiffer(frame, ShownStamps{shownStamps}, y / CellHeight)) {
      const size_t start = size_t(y) * width;
      span = ChangedSpan(&shown[start], &frame.pixels[start], width);
    }
    if (span.first == span.end) {
      open = nullptr;
      continue;
    }
    if (!open) {
      bands->push_back({span.first, y, 0, 0});
      open = &bands->back();
      left = span.first;
      right = span.end;
    }
    left = std::min(left, span.first);
    right = std::max(right, span.end);
    *open = {left, open->y, right - left, y + 1 - open->y};
  }
}

void BandToRgba(const Frame& frame, const Band& band, std::vector<uint32_t>* rgba) {
  const std::array<uint32_t, 16>& palette = RgbaPalette();
  rgba->resize(size_t(band.width) * band.rows);
  uint32_t* out = rgba->data();
  for (int row = 0; row < band.rows; ++row) {
    const uint8_t* from = &frame.pixels[size_t(band.y + row) * frame.width + band.x];
    // The mask keeps a stray byte inside the palette.
    for (int x = 0; x < band.width; ++x) *out++ = palette[from[x] & 0x0F];
  }
}

}  // namespace console::browser
