#include "console/screen/screen_print.h"

#include <cstdint>

#include "console/screen/screen_draw.h"

namespace console {
namespace {

// A text that starts mid-row and would run past the right edge starts on the next row.
bool NeedsWholeItemWrap(const Page& page, std::string_view text) {
  if (page.held || page.column == 1 || text.empty()) return false;
  const int64_t end = int64_t(page.column - 1) * CellWidth + int64_t(CellWidth) * text.size();
  return end > page.width;
}

// A row that scrolls up by one: 0 once it leaves the top of the region.
void ScrollRowUp(const Page& page, int* row) {
  if (*row < page.top || *row > page.bottom) return;
  *row = *row == page.top ? 0 : *row - 1;
}

void ScrollMarksUp(Page& page) {
  ScrollRowUp(page, &page.marks.readoutRow);
  ScrollRowUp(page, &page.marks.caretRow);
  if (page.marks.caretRow == 0) page.marks.caretRow = page.top, page.marks.caretColumn = 1;
}

}  // namespace

bool LineEndOnPage(Page& page) {
  page.column = 1;
  page.held = false;
  if (page.row + 1 <= page.bottom) {
    ++page.row;
    return false;
  }
  ScrollRegionUp(page);
  ScrollMarksUp(page);
  page.row = page.bottom;
  return true;
}

// The held flag doubles as the "past the right edge" state: a character in
// the last column leaves the cursor there, held, and whatever comes next (the
// next byte, the next text or the requested line end) takes the one line end
// that the edge calls for.
bool PrintOnPage(Page& page, std::string_view text, bool lineEnd, PrintedCells* printed) {
  PrintedCells cells;
  const auto lineEndFollowing = [&] {
    const bool scrolled = LineEndOnPage(page);
    if (scrolled) ScrollRowUp(page, &cells.firstRow), ScrollRowUp(page, &cells.lastRow);
    return scrolled;
  };
  bool drew = !text.empty();
  if (NeedsWholeItemWrap(page, text)) drew |= LineEndOnPage(page);
  const int lastColumn = TextColumns(page);
  for (char byte : text) {
    if (page.held) lineEndFollowing();
    DrawCharacter(page, page.row, page.column, uint8_t(byte));
    if (cells.firstRow == 0) cells.firstRow = page.row, cells.firstColumn = page.column;
    cells.lastRow = page.row, cells.lastColumn = page.column;
    if (page.column == lastColumn)
      page.held = true;
    else
      ++page.column;
  }
  if (lineEnd) drew |= lineEndFollowing();
  if (cells.lastRow == 0) cells.firstRow = 0;
  if (printed) *printed = cells;
  return drew;
}

int NextRow(const Page& page) {
  if (!page.held) return page.row;
  return page.row + 1 <= page.bottom ? page.row + 1 : page.bottom;
}

int NextColumn(const Page& page) { return page.held ? 1 : page.column; }

}  // namespace console
