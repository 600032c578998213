// The X side of paint_bench, in a file of its own: Xlib's Display type must
// not meet the Console's header, whose Display() it would clash with in older trees.
#pragma once

namespace paint_x {

// Returns once the X server has carried out every request sent so far.
void WaitForServer();

// Whether the window's GLX has glXCopySubBufferMESA, the painter's band copy.
bool HasBandCopy();

// Copies rows first..first+count-1 (top row 0) of the back buffer to the
// window, as the painter's band copy does; false without the extension.
bool CopyBand(int first, int count, int width, int height);

}  // namespace paint_x
