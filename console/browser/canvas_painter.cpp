#include "console/browser/canvas_painter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/browser/changed_bands.h"
#include "console/browser/page_calls.h"

namespace console::browser {
namespace {

struct Painter {
  std::vector<uint8_t> shown;  // colour numbers the canvas shows; empty before the first
  // The row stamps of the frame painted last (none after a change of overlay,
  // so that every row is compared again).
  std::vector<uint64_t> stamps;
  Frame composed;  // a frame with the overlay laid on it
  std::optional<Overlay> overlay;
  std::vector<Band> bands;
  std::vector<uint32_t> rgba;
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

void Paint(const Frame& frame, const Band& band) {
  BandToRgba(frame, band, &painter.rgba);
  PaintBand(reinterpret_cast<const uint8_t*>(painter.rgba.data()), band.x, band.y, band.width,
            band.rows);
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
    // screens, paints only the rectangles that are not, which brings the
    // first picture to the page sooner.
    painter.shown.assign(frame->pixels.size(), 0);
    painter.stamps.clear();
  } else if (painter.shown.size() != frame->pixels.size()) {
    Paint(*frame, {0, 0, frame->width, frame->height});
    painter.shown = frame->pixels;
    painter.stamps = frame->rowWrites;
    return;
  }
  ChangedBands(painter.shown, painter.stamps, *frame, &painter.bands);
  for (const Band& band : painter.bands) {
    Paint(*frame, band);
    for (int row = band.y; row < band.y + band.rows; ++row)
      std::memcpy(&painter.shown[size_t(row) * frame->width + band.x],
                  &frame->pixels[size_t(row) * frame->width + band.x], band.width);
  }
  painter.stamps = frame->rowWrites;
}

void SetOverlay(std::optional<Overlay> overlay) {
  painter.overlay = std::move(overlay);
  painter.stamps.clear();
}

}  // namespace console::browser
