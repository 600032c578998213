#include "console/window/frame_painter.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include "console/window/frame_rows.h"

namespace console {
namespace {

struct Painter {
  GLuint texture = 0;
  Frame painted;  // what the texture holds
} painter;

void EnsureTexture(const Frame& frame) {
  if (painter.texture == 0) {
    glGenTextures(1, &painter.texture);
    glBindTexture(GL_TEXTURE_2D, painter.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glEnable(GL_TEXTURE_2D);
  }
  if (frame.width != painter.painted.width || frame.height != painter.painted.height)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
}

// One window pixel per frame pixel, top row first as in the frame.
void DrawQuad() {
  const int width = painter.painted.width, height = painter.painted.height;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0); glVertex2i(0, 0);
  glTexCoord2f(1, 0); glVertex2i(width, 0);
  glTexCoord2f(1, 1); glVertex2i(width, height);
  glTexCoord2f(0, 1); glVertex2i(0, height);
  glEnd();
  glutSwapBuffers();
}

}  // namespace

bool PaintFrame(const Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  RowBand band = ChangedRows(painter.painted, frame);
  if (band.count == 0) return false;  // a new frame of the same picture
  EnsureTexture(frame);
  // 0xRRGGBB words are B, G, R, X bytes in memory on this little-endian target.
  const uint32_t* rows = frame.pixels.data() + static_cast<size_t>(band.first) * frame.width;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band.first, frame.width, band.count, GL_BGRA,
                  GL_UNSIGNED_BYTE, rows);
  CopyRows(frame, band, &painter.painted);
  DrawQuad();
  return true;
}

void RepaintFrame() {
  if (painter.texture == 0) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    return;
  }
  DrawQuad();
}

}  // namespace console
