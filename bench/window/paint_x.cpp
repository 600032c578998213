/*
 * Works through the calling thread's current GLX context, so one must be current before these
 * calls.
 */
#include "paint_x.h"

#include <GL/glx.h>

#include <cstring>

namespace paint_x {

void WaitForServer() { XSync(glXGetCurrentDisplay(), False); }

bool HasBandCopy() {
  ::Display* display = glXGetCurrentDisplay();
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  return extensions && std::strstr(extensions, "GLX_MESA_copy_sub_buffer");
}

bool CopyBand(int first, int count, int width, int height) {
  using CopySubBuffer = void (*)(::Display*, GLXDrawable, int, int, int, int);
  static const auto copy = reinterpret_cast<CopySubBuffer>(
      glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
  // A non-null address alone does not prove support, so the extension string must agree.
  if (!HasBandCopy() || !copy) return false;
  // GLX counts y from the bottom: first 16, count 16, height 480 gives 448.
  copy(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, height - first - count, width, count);
  return true;
}

}  // namespace paint_x
