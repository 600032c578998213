// Which rows of a frame changed: the window sends only those to the screen,
// since with software OpenGL the cost of a redraw follows the pixels sent.
#pragma once

#include "console/frame.h"

namespace console {

struct RowBand {
  int first = 0;  // top row of the band
  int count = 0;  // 0 when nothing changed
};

// The smallest band of rows outside which next equals shown; every row when
// the two differ in size.
RowBand ChangedRows(const Frame& shown, const Frame& next);

// Makes shown equal to next, copying only band (all of next when sizes differ).
void CopyRows(const Frame& next, RowBand band, Frame* shown);

}  // namespace console
