/*
 * Compares two screens cell by cell and gathers neighbouring differences into runs that stay
 * within one row.
 */
#include "console/terminal/cell_changes.h"

namespace console::terminal {

std::vector<CellRun> ChangedCellRuns(const ScreenCells& shown, const ScreenCells& next,
                                     const std::function<bool(int)>& rowMayDiffer) {
  std::vector<CellRun> runs;
  // When sizes differ, shown is not indexed, so it may be empty.
  const bool whole = shown.rows != next.rows || shown.columns != next.columns;
  for (int row = 1; row <= next.rows; ++row) {
    if (!whole && rowMayDiffer && !rowMayDiffer(row)) continue;
    CellRun run{row, 0, 0};
    for (int column = 1; column <= next.columns; ++column) {
      if (!whole && shown.At(row, column) == next.At(row, column)) continue;
      // A firstColumn of 0 means no open run. Changes at columns 3, 4 and 7 give 3..4 and 7..7.
      if (run.firstColumn && column == run.lastColumn + 1) {
        run.lastColumn = column;
        continue;
      }
      if (run.firstColumn) runs.push_back(run);
      run = {row, column, column};
    }
    if (run.firstColumn) runs.push_back(run);
  }
  return runs;
}

}  // namespace console::terminal
