#include "console/window/frame_painter.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

#include "console/window/frame_rows.h"

namespace console {
namespace {

// glXCopySubBufferMESA: copies a rectangle of the back buffer to the window
// without a swap, so the back buffer keeps the whole last frame.
using CopySubBuffer = void (*)(Display*, GLXDrawable, int x, int y, int width, int height);

struct Painter {
  bool started = false;
  CopySubBuffer copyBand = nullptr;  // null where the extension is missing
  Frame painted;                     // what the back buffer holds
} painter;

CopySubBuffer FindCopySubBuffer() {
  Display* display = glXGetCurrentDisplay();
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

void DrawBand(RowBand band) {
  const Frame& frame = painter.painted;
  if (!painter.started) Start();
  UseFrameCoordinates(frame.width, frame.height);
  // Without the band copy a swap shows the whole back buffer, which must then
  // hold the whole frame.
  if (!painter.copyBand) band = {0, frame.height};
  glRasterPos2i(0, band.first);
  // 0xRRGGBB words are B, G, R, X bytes in memory on this little-endian target.
  glDrawPixels(frame.width, band.count, GL_BGRA, GL_UNSIGNED_BYTE,
               frame.pixels.data() + static_cast<size_t>(band.first) * frame.width);
  if (!painter.copyBand) {
    glutSwapBuffers();
    return;
  }
  glFlush();
  painter.copyBand(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0,
                   frame.height - band.first - band.count, frame.width, band.count);
}

}  // namespace

bool PaintFrame(const Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  const RowBand band = ChangedRows(painter.painted, frame);
  if (band.count == 0) return false;  // a new frame of the same picture
  CopyRows(frame, band, &painter.painted);
  DrawBand(band);
  return true;
}

void RepaintFrame() {
  if (painter.painted.height == 0) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    return;
  }
  DrawBand({0, painter.painted.height});
}

}  // namespace console
