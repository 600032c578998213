#include "console/browser/text_mirror.h"

#include <array>
#include <string>

#include "console/access/screen_text_model.h"
#include "console/browser/page_calls.h"
#include "console/window_seam.h"

namespace console::browser {
namespace {

struct Mirror {
  ChangedRowReader reader{Rows, Columns};
  access::ScreenTextModel model;
  std::array<std::string, Rows + 1> rows;  // as the page has them, from row 1
} mirror;

std::string RowText(const ScreenCells& cells, int row) {
  std::u32string text;
  for (int column = 1; column <= cells.columns; ++column)
    text += Cp437Unicode[cells.At(row, column).ch];
  while (!text.empty() && text.back() == U' ') text.pop_back();
  std::string utf8;
  for (char32_t ch : text) AppendUtf8(ch, &utf8);
  return utf8;
}

// What a listener is told of the changes, as one line of text.
std::string Spoken(const access::FrameChanges& changes) {
  std::string said;
  for (const access::TextChange& change : changes.changes) {
    std::string part;
    for (char32_t ch : change.inserted) AppendUtf8(ch == U'\n' ? U' ' : ch, &part);
    const size_t first = part.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!said.empty()) said += ' ';
    said += part.substr(first, part.find_last_not_of(' ') - first + 1);
  }
  return said;
}

}  // namespace

void MirrorFrame(const Frame& frame) {
  const ScreenCells& cells = mirror.reader.Read(frame);
  for (int row = 1; row <= cells.rows && row <= Rows; ++row) {
    std::string text = RowText(cells, row);
    if (text == mirror.rows[row]) continue;
    SetMirrorRow(row, text);
    mirror.rows[row] = std::move(text);
  }
  const std::string said = Spoken(mirror.model.Take(cells));
  if (!said.empty()) Announce(said);
}

}  // namespace console::browser
