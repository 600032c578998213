// Reads a screen back as text through the Console's own reader
// (console/screen/screen_cells.h, which says how a cell reads), so the tests read
// a screen as the accessible view does. Every screen test compares rows of
// text through this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen/frame.h"
#include "console/screen/page.h"
#include "console/screen/screen_cells.h"

using console::ScreenCell;

struct ScreenText {
  int rows = 0;
  int columns = 0;
  std::vector<ScreenCell> cells;  // rows * columns
  console::TextMarks marks;       // caret and readout (none for a screenshot)

  const ScreenCell& At(int row, int column) const;  // 1-based; throws std::out_of_range outside
  std::string Row(int row) const;                   // the row's characters, trailing spaces cut
  std::string Text() const;  // all rows joined by '\n', trailing empty rows cut
};

ScreenText ReadPage(const console::Page& page);
ScreenText ReadFrame(const console::Frame& frame);
// 0xRRGGBB pixels (a screenshot read as 32-bit values; the top byte is ignored).
ScreenText ReadPixels(const uint32_t* pixels, int width, int height);
