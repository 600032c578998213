// A reference model of the text screen, kept as a grid of cells rather than
// pixels and written straight from the print rules (whole-item wrap, the
// right edge, the held cursor, line ends and scrolling), so a fuzz run can
// say where the real screen went wrong and not only that it did.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/page.h"

namespace screen_fuzz {

// Every pixel operation of the screen covers whole cells, so a cell is all a
// page needs: a character in two colours, or a plain fill (code 0 is blank).
struct Cell {
  uint8_t code = 0;
  uint8_t foreground = 0;
  uint8_t background = 0;
};

struct ModelPage {
  int rows = 0;
  int columns = 0;
  std::vector<Cell> cells;
  int foreground = 15;
  int background = 0;
  int row = 1;
  int column = 1;
  bool held = false;
  int top = 1;
  int bottom = 0;
  std::vector<bool> touched;  // rows written since the runner last looked

  ModelPage(int rowCount, int foregroundColour) : rows(rowCount), columns(console::Columns) {
    cells.assign(size_t(rows) * columns, Cell{});
    touched.assign(size_t(rows), true);
    foreground = foregroundColour;
    bottom = rows - 1;
  }
  const Cell& At(int r, int c) const { return cells[size_t(r - 1) * columns + (c - 1)]; }
  int Width() const { return columns * console::CellWidth; }

  // The row a line end would leave the cursor on.
  int RowAfterLineEnd() const { return row + 1 > bottom ? bottom : row + 1; }

  void Put(int r, int c, Cell cell) {
    cells[size_t(r - 1) * columns + (c - 1)] = cell;
    touched[size_t(r - 1)] = true;
  }
  void TouchAll() { touched.assign(size_t(rows), true); }

  void FillRow(int r, int colour) {
    for (int c = 1; c <= columns; ++c) Put(r, c, Cell{0, uint8_t(colour), uint8_t(colour)});
  }

  void LineEnd() {
    if (row + 1 > bottom) {
      for (int r = top; r < bottom; ++r) {
        std::memcpy(&cells[size_t(r - 1) * columns], &At(r + 1, 1), sizeof(Cell) * columns);
        touched[size_t(r - 1)] = true;
      }
      FillRow(bottom, background);
    }
    row = RowAfterLineEnd();
    column = 1;
    held = false;
  }

  void Print(std::string_view text, bool lineEnd) {
    const bool wraps = !held && column != 1 && !text.empty() &&
                       int64_t(column - 1) * console::CellWidth +
                               int64_t(console::CellWidth) * int64_t(text.size()) >
                           Width();
    if (wraps) LineEnd();
    if (held && !text.empty()) LineEnd();
    bool pastEdge = false;
    for (char byte : text) {
      if (pastEdge) LineEnd();
      pastEdge = false;
      Put(row, column, Cell{uint8_t(byte), uint8_t(foreground), uint8_t(background)});
      if (column == columns)
        pastEdge = true;
      else
        ++column;
    }
    if (lineEnd)
      LineEnd();  // the edge's line end and the requested one are the same one
    else if (pastEdge)
      held = true;
  }
};

// The two pages and the pending error. Each operation says whether it took
// effect, failed with error 5, or was skipped for an error already pending.
enum class Outcome { Done, Failed, Skipped };

struct ScreenModel {
  std::array<std::optional<ModelPage>, 2> pages;
  int pendingError = 0;

  ModelPage& Written() { return *pages[0]; }

  Outcome Fail() {
    pendingError = console::IllegalFunctionCall;
    return Outcome::Failed;
  }

  void SetScreenMode() { pages[0].emplace(console::Rows, 15); }
  void InitialScreen() { pages[0].emplace(25, 7); }

  Outcome SetColor(std::optional<int> fg, std::optional<int> bg) {
    const auto bad = [](std::optional<int> c) { return c && (*c < 0 || *c > 15); };
    if (bad(fg) || bad(bg)) return Fail();
    if (fg) Written().foreground = *fg;
    if (bg) Written().background = *bg;
    return Outcome::Done;
  }

  // Whether ClearScreen drops a held cursor is left open; this screen drops it.
  void ClearScreen() {
    ModelPage& page = Written();
    for (int r = 1; r <= page.rows; ++r) page.FillRow(r, page.background);
    page.row = page.top;
    page.column = 1;
    page.held = false;
  }

  Outcome Locate(int row, int column) {
    ModelPage& page = Written();
    if (row < 1 || row > page.rows || column < 1 || column > page.columns) return Fail();
    page.row = row;
    page.column = column;
    page.held = false;
    return Outcome::Done;
  }

  Outcome SetPrintRegion(int top, int bottom) {
    ModelPage& page = Written();
    if (top < 1 || bottom > page.rows || top > bottom) return Fail();
    page.top = top;
    page.bottom = bottom;
    page.row = top;
    page.column = 1;
    page.held = false;
    return Outcome::Done;
  }

  Outcome CopyPage(int from, int to) {
    const auto isPage = [](int n) { return n == 0 || n == 1; };
    if (!isPage(from) || !isPage(to)) return Fail();
    if (from == to) return Outcome::Done;
    for (int n : {from, to})
      if (!pages[n]) pages[n].emplace(Written().rows, 15);
    if (pages[from]->rows != pages[to]->rows) return Fail();
    pages[to]->cells = pages[from]->cells;
    pages[to]->TouchAll();
    return Outcome::Done;
  }

  void RaiseError(int code) {
    if (code != 0 && pendingError == 0) pendingError = code;
  }
};

}  // namespace screen_fuzz
