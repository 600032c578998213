// Which rows of a frame changed: the window sends only those to the screen,
// since with software OpenGL the cost of a redraw follows the pixels sent.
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

}  // namespace console::window
