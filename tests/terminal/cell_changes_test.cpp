/*
 * Checks that ChangedCellRuns, given the screen shown and the next one, returns just the stretches
 * of cells that differ as {row, first column, last column}, counted from 1, or each full row when
 * the sizes differ.
 */
#include "console/terminal/cell_changes.h"

#include <gtest/gtest.h>

#include <string>

namespace console::terminal {
namespace {

ScreenCells Screen(std::initializer_list<std::string> rows) {
  // The first row sets the width, so pass at least one row and keep them equally long, or the
  // cells no longer number rows * columns.
  ScreenCells cells{static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()), {}, {}};
  for (const std::string& row : rows)
    for (char ch : row) cells.cells.push_back({static_cast<unsigned char>(ch), 7, 0});
  return cells;
}

TEST(ChangedCellRuns, OnlyTheCellsThatDifferInRunsAlongARow) {
  const ScreenCells shown = Screen({"9:59.999  ", "> N       "});
  struct Case {
    const char* what;
    ScreenCells next;
    std::vector<CellRun> runs;
  };
  ScreenCells recoloured = shown;
  // Index 12 is 1 * 10 + 2, the N of the second row.
  recoloured.cells[12].foreground = 2;  // row 2, column 3: same glyph, other colour
  const Case cases[] = {
      {"nothing changed", shown, {}},
      {"the countdown's last digits", Screen({"9:59.966  ", "> N       "}), {{1, 7, 8}}},
      {"two runs in a row, and a second row",
       Screen({"8:59.998  ", "> NO      "}),
       {{1, 1, 1}, {1, 8, 8}, {2, 4, 4}}},
      {"a colour alone", recoloured, {{2, 3, 3}}},
      {"the last column", Screen({"9:59.999 x", "> N       "}), {{1, 10, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChangedCellRuns(shown, c.next), c.runs);
  }
}

TEST(ChangedCellRuns, EveryRowWhenNothingOfThatSizeIsShown) {
  const ScreenCells next = Screen({"ab", "cd", "ef"});
  const std::vector<CellRun> whole = {{1, 1, 2}, {2, 1, 2}, {3, 1, 2}};
  EXPECT_EQ(ChangedCellRuns(ScreenCells{}, next), whole);
  // Rows ab and cd match, yet they are expected again.
  EXPECT_EQ(ChangedCellRuns(Screen({"ab", "cd"}), next), whole);
}

}  // namespace
}  // namespace console::terminal
