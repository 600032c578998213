// Puts frames on the window with OpenGL. The back buffer keeps the last frame;
// a new frame draws only its changed runs of rows there and copies the band
// that holds them to the window, since with software OpenGL the cost of a
// redraw follows the pixels sent. Window's thread only, with the window's GL
// context current; the row bands below touch no GL.
#pragma once

#include <vector>

#include "console/view_seam.h"

namespace console::window {

struct RowBand {
  int first = 0;  // top row of the band
  int count = 0;  // 0 when nothing changed
};

// The runs of consecutive rows in which next differs from shown, top to
// bottom, into *runs (emptied first; none when nothing changed); every row,
// as one run, when the two differ in size.
void ChangedRowBands(const Frame& shown, const Frame& next, std::vector<RowBand>* runs);

// The smallest band that holds every run (count 0 for none).
RowBand BoundingBand(const std::vector<RowBand>& runs);

// Makes band of shown equal to next's pixels (all of next when sizes differ).
void CopyRows(const Frame& next, RowBand band, Frame* shown);

// Once every changed run is copied, shown holds next's pixels: it takes
// next's row stamps (and cells) too, so the next ChangedRowBands compares
// only rows written since.
void TakeRowStamps(const Frame& next, Frame* shown);

// Brings the window up to date with frame, sending only the rows that differ
// from the last frame painted. Returns false, drawing nothing, when the
// picture is the one painted last.
bool PaintFrame(const Frame& frame);

// Draws the whole of the last frame painted again (after an expose or a reshape).
void RepaintFrame();

}  // namespace console::window
