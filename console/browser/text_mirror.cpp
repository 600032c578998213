/*
 * Keeps the page's text in step with the frames. Each frame becomes rows of text, which are
 * compared with the rows kept from the frame before, and then take their place.
 */
#include "console/browser/text_mirror.h"

#include "console/browser/page_calls.h"
#include "console/browser/text_changes.h"

namespace console::browser {
namespace {

struct Mirror {
  ChangedRowReader reader{Rows, Columns};
  ScreenRows rows;  // as the page has them
  bool written = false;
} mirror;

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t ch : text) AppendUtf8(ch, &out);
  return out;
}

}  // namespace

void MirrorFrame(const Frame& frame) {
  const ScreenCells& cells = mirror.reader.Read(frame);
  ScreenRows rows = RowsOf(cells);
  for (int row = 1; row <= Rows; ++row) {
    // The first frame writes every row, blank ones too, since the empty mirror.rows would match
    // nothing the page is known to have.
    if (mirror.written && rows[row - 1] == mirror.rows[row - 1]) continue;
    std::u32string text = rows[row - 1];
    text.erase(text.find_last_not_of(U' ') + 1);  // all of it when it is blank
    SetMirrorRow(row, Utf8(text));
  }
  const std::u32string told = ChangedText(mirror.rows, rows, cells.marks);
  if (!told.empty()) Announce(Utf8(told));
  mirror.rows = std::move(rows);
  mirror.written = true;
}

}  // namespace console::browser
