#include "console/browser/canvas_painter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/browser/page_calls.h"

namespace console::browser {
namespace {

// The row stamps of the frame painted last (none after a change of overlay,
// so that every row is compared again).
struct ShownStamps {
  std::vector<uint64_t> rowWrites;
};

struct Painter {
  std::vector<uint8_t> shown;  // colour numbers the canvas shows; empty before the first
  ShownStamps stamps;
  Frame composed;              // a frame with the overlay laid on it
  std::optional<Overlay> overlay;
  std::vector<uint32_t> colours;
  std::vector<uint8_t> rgba;
} painter;

void LayOver(const Overlay& overlay, Frame* frame) {
  const Frame& top = overlay.picture;
  for (int row = 0; row < top.height; ++row) {
    const int y = overlay.y + row;
    if (y < 0 || y >= frame->height) continue;
    const int first = std::max(0, overlay.x), last = std::min(frame->width, overlay.x + top.width);
    if (first >= last) continue;
    std::memcpy(&frame->pixels[size_t(y) * frame->width + first],
                &top.pixels[size_t(row) * top.width + (first - overlay.x)], last - first);
  }
}

void PaintRows(const Frame& frame, int first, int count) {
  const size_t pixels = size_t(count) * frame.width;
  painter.colours.resize(pixels);
  painter.rgba.resize(pixels * 4);
  FrameRowsToColours(frame, first, count, painter.colours.data());
  for (size_t i = 0; i < pixels; ++i) {
    const uint32_t rgb = painter.colours[i];
    painter.rgba[4 * i] = static_cast<uint8_t>(rgb >> 16);
    painter.rgba[4 * i + 1] = static_cast<uint8_t>(rgb >> 8);
    painter.rgba[4 * i + 2] = static_cast<uint8_t>(rgb);
    painter.rgba[4 * i + 3] = 0xff;
  }
  PaintBand(painter.rgba.data(), first, count, frame.width);
}

// Text rows whose stamps agree with the last frame's hold the same pixels;
// the others are compared pixel row by pixel row.
bool RowChanged(const Frame& frame, int y) {
  if (!RowMayDiffer(frame, painter.stamps, y / CellHeight)) return false;
  const size_t start = size_t(y) * frame.width;
  return std::memcmp(&painter.shown[start], &frame.pixels[start], frame.width) != 0;
}

}  // namespace

void PaintPicture(const Frame& newest) {
  const Frame* frame = &newest;
  if (painter.overlay) {
    painter.composed = newest;
    LayOver(*painter.overlay, &painter.composed);
    frame = &painter.composed;
  }
  if (painter.shown.empty() && Palette[0] == 0x000000) {
    // A new opaque canvas is black, colour 0: the first frame, mostly black
    // screens, paints only the rows that are not, which brings the first
    // picture to the page sooner.
    painter.shown.assign(frame->pixels.size(), 0);
    painter.stamps.rowWrites.clear();
  } else if (painter.shown.size() != frame->pixels.size()) {
    painter.shown.assign(frame->pixels.size(), 0);
    PaintRows(*frame, 0, frame->height);
    painter.shown = frame->pixels;
    painter.stamps.rowWrites = frame->rowWrites;
    return;
  }
  // Runs of changed rows, each painted as one band.
  for (int y = 0; y < frame->height;) {
    if (!RowChanged(*frame, y)) {
      ++y;
      continue;
    }
    int end = y + 1;
    while (end < frame->height && RowChanged(*frame, end)) ++end;
    PaintRows(*frame, y, end - y);
    std::memcpy(&painter.shown[size_t(y) * frame->width],
                &frame->pixels[size_t(y) * frame->width], size_t(end - y) * frame->width);
    y = end;
  }
  painter.stamps.rowWrites = frame->rowWrites;
}

void SetOverlay(std::optional<Overlay> overlay) {
  painter.overlay = std::move(overlay);
  painter.stamps.rowWrites.clear();
}

}  // namespace console::browser
