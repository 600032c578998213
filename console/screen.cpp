// The text screen operations of console.h: argument checks, the screen lock
// and the pending-error rule around the page routines.
#include <algorithm>
#include <span>

#include "console/console.h"
#include "console/console_flags.h"
#include "console/picture_format.h"
#include "console/screen_draw.h"
#include "console/screen_print.h"
#include "console/screen_state.h"

namespace console {
namespace {

bool IsColour(std::optional<int> colour) {
  return !colour || (*colour >= 0 && *colour < ColourCount);
}

bool IsPosition(const Page& page, int row, int column) {
  return row >= 1 && row <= TextRows(page) && column >= 1 && column <= TextColumns(page);
}

bool IsPageNumber(int number) { return number >= 0 && number < PageCount; }

// A new page: white on black, the print-scroll region every row but the last.
Page NewPage(int width, int height) {
  return MakePage(width, height, 15, 0, height / CellHeight - 1);
}

// Runs change on the written page under the screen lock. While an error is
// pending, and before any screen exists, nothing happens.
template <typename Change>
void ChangeWrittenPage(Change change) {
  if (ErrorPending()) return;
  std::lock_guard guard(Screen().lock);
  if (Page* page = WrittenPageLocked()) change(*page);
}

// Readers answer even while an error is pending; with no screen, the home cell.
template <typename Read>
int ReadWrittenPage(Read read) {
  std::lock_guard guard(Screen().lock);
  const Page* page = WrittenPageLocked();
  return page ? read(*page) : 1;
}

void PrintOnWrittenPage(Page& page, std::string_view text, bool lineEnd) {
  if (PrintOnPage(page, text, lineEnd)) NotePixelsChanged(WrittenPage);
}

}  // namespace

void SetScreenMode() {
  if (ErrorPending()) return;
  std::lock_guard guard(Screen().lock);
  Screen().pages[WrittenPage] = NewPage(ScreenWidth, ScreenHeight);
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

void PrintText(std::string_view text, bool lineEnd) {
  ChangeWrittenPage([&](Page& page) { PrintOnWrittenPage(page, text, lineEnd); });
}

void PrintFormatted(std::string_view picture, std::initializer_list<double> values, bool lineEnd) {
  ChangeWrittenPage([&](Page& page) {
    const auto text = FormatPicture(picture, std::span(values.begin(), values.size()));
    if (!text) return RaiseError(IllegalFunctionCall);
    PrintOnWrittenPage(page, *text, lineEnd);
  });
}

int CursorRow() {
  return ReadWrittenPage([](const Page& page) { return NextRow(page); });
}

int CursorColumn() {
  return ReadWrittenPage([](const Page& page) { return NextColumn(page); });
}

// Pixels only: each page keeps its own cursor, colours and region.
void CopyPage(int from, int to) {
  if (ErrorPending()) return;
  if (!IsPageNumber(from) || !IsPageNumber(to)) return RaiseError(IllegalFunctionCall);
  std::lock_guard guard(Screen().lock);
  auto& pages = Screen().pages;
  const Page* model = WrittenPageLocked();
  if (!model || from == to) return;
  for (int number : {from, to})
    if (!pages[number]) pages[number] = NewPage(model->width, model->height);
  if (pages[from]->width != pages[to]->width || pages[from]->height != pages[to]->height)
    return RaiseError(IllegalFunctionCall);
  std::copy(pages[from]->pixels.begin(), pages[from]->pixels.end(), pages[to]->pixels.begin());
  NotePixelsChanged(to);
}

}  // namespace console
