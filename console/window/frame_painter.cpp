#include "console/window/frame_painter.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>
#include <cstring>
#include <vector>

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
      row += CellHeight - 1 - row % CellHeight;
      continue;
    }
    if (RowEqual(shown, next, row)) continue;
    if (!runs->empty() && runs->back().first + runs->back().count == row)
      ++runs->back().count;
    else
      runs->push_back({row, 1});
  }
}

RowBand BoundingBand(const std::vector<RowBand>& runs) {
  if (runs.empty()) return {0, 0};
  const int first = runs.front().first;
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

namespace {

// glXCopySubBufferMESA: copies a rectangle of the back buffer to the window
// without a swap, so the back buffer keeps the whole last frame.
using CopySubBuffer = void (*)(::Display*, GLXDrawable, int x, int y, int width, int height);

struct Painter {
  bool started = false;
  CopySubBuffer copyBand = nullptr;  // null where the extension is missing
  Frame painted;                     // what the back buffer holds
  std::vector<RowBand> runs;         // the runs of rows being painted
  std::vector<uint32_t> colours;     // the rows of one draw in colours, for GL
} painter;

CopySubBuffer FindCopySubBuffer() {
  ::Display* display = glXGetCurrentDisplay();
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
  return reinterpret_cast<CopySubBuffer>(
      glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
}

void Start() {
  painter.started = true;
  painter.copyBand = FindCopySubBuffer();
  glDisable(GL_DITHER);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelZoom(1, -1);  // frames run top row first, GL bottom row first
}

// Window pixel coordinates with the origin at the top left.
void UseFrameCoordinates(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Rows go to GL in pieces of at most this many: the colours and the texture
// that the software renderer makes of each draw stay small, where a whole
// frame would hold 1.2 MB of each for good.
constexpr int RowsPerDraw = 32;

void DrawRun(RowBand run) {
  const Frame& frame = painter.painted;
  painter.colours.resize(static_cast<size_t>(RowsPerDraw) * frame.width);
  for (int first = run.first, end = run.first + run.count; first < end; first += RowsPerDraw) {
    const int count = std::min(RowsPerDraw, end - first);
    FrameRowsToColours(frame, first, count, painter.colours.data());
    glRasterPos2i(0, first);
    // 0xRRGGBB words are B, G, R, X bytes in memory on this little-endian target.
    glDrawPixels(frame.width, count, GL_BGRA, GL_UNSIGNED_BYTE, painter.colours.data());
  }
}

// Each run is drawn on its own, then their bounding band goes to the window
// in one copy: copying run by run tears glyphs in a screenshot taken between
// two copies.
void DrawBands() {
  const Frame& frame = painter.painted;
  if (!painter.started) Start();
  UseFrameCoordinates(frame.width, frame.height);
  // Without the band copy a swap shows the whole back buffer, which must then
  // hold the whole frame.
  if (!painter.copyBand) painter.runs.assign(1, {0, frame.height});
  for (RowBand run : painter.runs) DrawRun(run);
  if (!painter.copyBand) {
    glutSwapBuffers();
    return;
  }
  glFlush();
  const RowBand band = BoundingBand(painter.runs);
  painter.copyBand(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0,
                   frame.height - band.first - band.count, frame.width, band.count);
}

}  // namespace

bool PaintFrame(const Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  ChangedRowBands(painter.painted, frame, &painter.runs);
  for (RowBand run : painter.runs) CopyRows(frame, run, &painter.painted);
  TakeRowStamps(frame, &painter.painted);
  if (painter.runs.empty()) return false;  // a new frame of the same picture
  DrawBands();
  return true;
}

void RepaintFrame() {
  if (painter.painted.height == 0) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    return;
  }
  painter.runs.assign(1, {0, painter.painted.height});
  DrawBands();
}

}  // namespace console::window
