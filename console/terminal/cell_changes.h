// The cells of a screen that differ from the cells a terminal shows already,
// as runs along a row: each run is one cursor move and its characters, so
// the countdown costs a few bytes a pass rather than a screen. Pure.
#pragma once

#include <functional>
#include <vector>

#include "console/view_seam.h"

namespace console::terminal {

struct CellRun {
  int row = 0;          // 1-based
  int firstColumn = 0;  // 1-based, inclusive
  int lastColumn = 0;
  bool operator==(const CellRun&) const = default;
};

// Every row of next in full when shown has another size (nothing shown yet).
// Rows for which rowMayDiffer (1-based) says no are passed over unlooked at.
std::vector<CellRun> ChangedCellRuns(const ScreenCells& shown, const ScreenCells& next,
                                     const std::function<bool(int)>& rowMayDiffer = {});

}  // namespace console::terminal
