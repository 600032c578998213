// The text screen operations of console.h: argument checks, the screen lock
// and the pending-error rule around the page routines.
#include <algorithm>
#include <span>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/screen/picture_format.h"
#include "console/screen/screen_draw.h"
#include "console/screen/screen_print.h"
#include "console/screen/screen_state.h"

namespace console {
namespace {

bool IsColour(std::optional<int> colour) {
  return !colour || (*colour >= 0 && *colour < ColourCount);
}

bool IsPosition(const Page& page, int row, int column) {
  return row >= 1 && row <= TextRows(page) && column >= 1 && column <= TextColumns(page);
}

bool IsPageNumber(int number) { return number >= 0 && number < PageCount; }

// A page as the screen operations make it: white on black, the print-scroll
// region every row but the last.
Page MakeDefaultPage(int width, int height) {
  return MakePage(width, height, 15, 0, height / CellHeight - 1);
}

// Runs change on the written page under the screen lock. While an error is
// pending, and before any screen exists, nothing happens.
template <typename Change>
void ChangeWrittenPage(Change change) {
  if (ErrorPending()) return;
  std::lock_guard guard(screen.lock);
  if (Page* page = WrittenPageLocked()) change(*page);
}

// Readers answer even while an error is pending; with no screen, the home cell.
template <typename Read>
int ReadWrittenPage(Read read) {
  std::lock_guard guard(screen.lock);
  const Page* page = WrittenPageLocked();
  return page ? read(*page) : 1;
}

bool PrintOnWrittenPage(Page& page, std::string_view text, bool lineEnd, PrintedCells* printed) {
  const bool drew = PrintOnPage(page, text, lineEnd, printed);
  if (drew) NotePixelsChanged(WrittenPage);
  return drew;
}

}  // namespace

void SetScreenMode() {
  if (ErrorPending()) return;
  std::lock_guard guard(screen.lock);
  screen.pages[WrittenPage] = MakeDefaultPage(ScreenWidth, ScreenHeight);
  NotePixelsChanged(WrittenPage);
}

void SetColor(std::optional<int> foreground, std::optional<int> background) {
  ChangeWrittenPage([&](Page& page) {
    if (!IsColour(foreground) || !IsColour(background)) return RaiseError(IllegalFunctionCall);
    page.foreground = foreground.value_or(page.foreground);
    page.background = background.value_or(page.background);
  });
}

void ClearScreen() {
  ChangeWrittenPage([](Page& page) {
    FillPage(page, page.background);
    page.row = page.top;
    page.column = 1;
    page.held = false;
    page.marks = TextMarks{page.top, 1};
    NotePixelsChanged(WrittenPage);
  });
}

void Locate(int row, int column) {
  ChangeWrittenPage([&](Page& page) {
    if (!IsPosition(page, row, column)) return RaiseError(IllegalFunctionCall);
    page.row = row;
    page.column = column;
    page.held = false;
  });
}

// The caret follows printed text: after its last character, or where an
// empty text stood.
void PrintText(std::string_view text, bool lineEnd) {
  ChangeWrittenPage([&](Page& page) {
    const int startRow = NextRow(page), startColumn = NextColumn(page);
    PrintedCells printed;
    PrintOnWrittenPage(page, text, lineEnd, &printed);
    if (printed.lastRow != 0) {
      // Text over a readout's row makes it text again.
      if (page.marks.readoutRow >= printed.firstRow && page.marks.readoutRow <= printed.lastRow)
        page.marks.readoutRow = 0;
      page.marks.caretRow = printed.lastRow;
      page.marks.caretColumn = printed.lastColumn + 1;
    } else if (text.empty()) {
      page.marks.caretRow = startRow;
      page.marks.caretColumn = startColumn;
    }
  });
}

void PrintFormatted(std::string_view picture, std::initializer_list<double> values, bool lineEnd) {
  ChangeWrittenPage([&](Page& page) {
    const auto text = FormatPicture(picture, std::span(values.begin(), values.size()));
    if (!text) return RaiseError(IllegalFunctionCall);
    // A number picture is a readout: its cells are marked, the caret stays.
    PrintedCells printed;
    PrintOnWrittenPage(page, *text, lineEnd, &printed);
    const bool oneRow = printed.firstRow != 0 && printed.firstRow == printed.lastRow;
    page.marks.readoutRow = oneRow ? printed.firstRow : 0;
    page.marks.readoutFirst = oneRow ? printed.firstColumn : 0;
    page.marks.readoutLast = oneRow ? printed.lastColumn : 0;
  });
}

int CursorRow() {
  return ReadWrittenPage([](const Page& page) { return NextRow(page); });
}

int CursorColumn() {
  return ReadWrittenPage([](const Page& page) { return NextColumn(page); });
}

// Pixels and what marks them: each page keeps its own cursor, colours and region.
void CopyPage(int from, int to) {
  if (ErrorPending()) return;
  if (!IsPageNumber(from) || !IsPageNumber(to)) return RaiseError(IllegalFunctionCall);
  std::lock_guard guard(screen.lock);
  auto& pages = screen.pages;
  const Page* model = WrittenPageLocked();
  if (!model || from == to) return;
  for (int number : {from, to})
    if (!pages[number]) pages[number] = MakeDefaultPage(model->width, model->height);
  if (pages[from]->width != pages[to]->width || pages[from]->height != pages[to]->height)
    return RaiseError(IllegalFunctionCall);
  CopyPagePixels(*pages[from], *pages[to]);
  pages[to]->marks = pages[from]->marks;
  NotePixelsChanged(to);
}

void SetPrintRegion(int top, int bottom) {
  if (ErrorPending()) return;
  std::lock_guard guard(screen.lock);
  Page* page = WrittenPageLocked();
  if (!page) return;
  if (top < 1 || top > bottom || bottom > TextRows(*page)) return RaiseError(IllegalFunctionCall);
  page->top = top;
  page->bottom = bottom;
  page->row = top;
  page->column = 1;
  page->held = false;
}

}  // namespace console
