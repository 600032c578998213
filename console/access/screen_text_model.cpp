#include "console/access/screen_text_model.h"

#include <algorithm>

#include "console/view_seam.h"

namespace console::access {
namespace {

std::u32string TextOf(const ScreenCells& cells) {
  std::u32string text;
  text.reserve(size_t(cells.rows) * RowLength);
  for (int row = 1; row <= cells.rows; ++row) {
    if (row > 1) text += U'\n';
    for (int column = 1; column <= cells.columns; ++column)
      text += Cp437Unicode[cells.At(row, column).ch];
  }
  return text;
}

bool InReadout(const TextMarks& marks, int row, int column) {
  return marks.readoutRow == row && column >= marks.readoutFirst && column <= marks.readoutLast;
}

bool AllBlank(const std::u32string& text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' ' || c == U'\n'; });
}

int CaretOf(const TextMarks& marks) {
  const int row = std::clamp(marks.caretRow, 1, Rows);
  const int column = std::clamp(marks.caretColumn, 1, Columns + 1);
  return ScreenTextModel::OffsetOf(row, column);
}

std::u32string ReadoutText(const std::u32string& text, const TextMarks& marks) {
  if (marks.readoutRow == 0) return {};
  const int first = ScreenTextModel::OffsetOf(marks.readoutRow, marks.readoutFirst);
  return text.substr(first, marks.readoutLast - marks.readoutFirst + 1);
}

}  // namespace

int LeadingNumber(const std::u32string& text) {
  size_t at = text.find_first_not_of(U" %-");
  if (at == std::u32string::npos || text[at] < U'0' || text[at] > U'9') return -1;
  int number = 0;
  for (; at < text.size() && text[at] >= U'0' && text[at] <= U'9' && number < 100000000; ++at)
    number = number * 10 + int(text[at] - U'0');
  return number;
}

ScreenTextModel::ScreenTextModel() {
  cells_.rows = Rows;
  cells_.columns = Columns;
  cells_.cells.resize(size_t(Rows) * Columns);
  text_ = TextOf(cells_);
  caret_ = 0;
}

FrameChanges ScreenTextModel::Take(const ScreenCells& next) {
  FrameChanges result;
  if (next.rows != Rows || next.columns != Columns) {  // the initial 80x25 screen: not read
    return result;
  }
  const std::u32string old = std::move(text_);
  text_ = TextOf(next);
  const TextMarks& before = cells_.marks;
  const TextMarks& after = next.marks;

  const int caret = CaretOf(after);
  // Spans of changed cells, the readout's cells left out and split at its
  // row. What was there is removed as a whole; what is new is inserted from
  // its first to its last visible character, and on to the caret over blanks:
  // printed text ends at the caret (the space of the prompt "> "), and a
  // screen reader takes an insertion that ends there for the program's own.
  int spanStart = -1, spanEnd = -1;    // offsets of changed cells, end exclusive
  int shownStart = -1, shownEnd = -1;  // of changed cells that show a character now
  const auto closeSpan = [&] {
    if (spanStart < 0) return;
    TextChange removal;
    removal.offset = spanStart;
    removal.removed = old.substr(spanStart, spanEnd - spanStart);
    if (!AllBlank(removal.removed)) result.changes.push_back(removal);
    if (shownStart >= 0) {
      if (caret > shownEnd && AllBlank(text_.substr(shownEnd, caret - shownEnd))) shownEnd = caret;
      TextChange insertion;
      insertion.offset = shownStart;
      insertion.inserted = text_.substr(shownStart, shownEnd - shownStart);
      result.changes.push_back(insertion);
    }
    spanStart = spanEnd = shownStart = shownEnd = -1;
  };
  for (int row = 1; row <= Rows; ++row) {
    // Only the new frame's readout is quiet: where the old one stood, what
    // now stands there is news (a help screen over a turn screen).
    const bool readoutRow = after.readoutRow == row;
    if (readoutRow) closeSpan();
    for (int column = 1; column <= Columns; ++column) {
      if (InReadout(after, row, column)) continue;
      const unsigned char now = next.At(row, column).ch;
      if (cells_.At(row, column).ch == now) continue;
      const int offset = OffsetOf(row, column);
      if (spanStart < 0) spanStart = offset;
      spanEnd = offset + 1;
      if (Cp437Unicode[now] != U' ') {
        if (shownStart < 0) shownStart = offset;
        shownEnd = offset + 1;
      }
    }
    if (readoutRow) closeSpan();
  }
  closeSpan();

  // The readout's leading number changed in place: a whole minute reached.
  const bool sameReadout = before.readoutRow != 0 && before.readoutRow == after.readoutRow &&
                           before.readoutFirst == after.readoutFirst &&
                           before.readoutLast == after.readoutLast;
  if (sameReadout) {
    const std::u32string was = ReadoutText(old, before), now = ReadoutText(text_, after);
    if (LeadingNumber(was) != LeadingNumber(now) && LeadingNumber(now) >= 0) {
      const size_t lead = now.find_first_not_of(U' ');
      TextChange change;
      change.offset = OffsetOf(after.readoutRow, after.readoutFirst) + int(lead);
      change.inserted = now.substr(lead);
      result.changes.push_back(change);
    }
  }

  cells_ = next;
  result.caretMoved = caret != caret_;
  caret_ = caret;
  return result;
}

std::vector<TextChange> ScreenTextModel::Whole() const {
  // The readout's cells are left out: coming back to the window is no news
  // of the countdown.
  const TextMarks& marks = cells_.marks;
  std::vector<std::pair<int, int>> parts{{0, int(text_.size())}};
  if (marks.readoutRow != 0) {
    const int first = OffsetOf(marks.readoutRow, marks.readoutFirst);
    parts = {{0, first}, {first + marks.readoutLast - marks.readoutFirst + 1, int(text_.size())}};
  }
  std::vector<TextChange> changes;
  for (auto [begin, end] : parts) {
    const std::u32string part = text_.substr(begin, end - begin);
    const size_t first = part.find_first_not_of(U" \n");
    if (first == std::u32string::npos) continue;
    int stop = begin + int(part.find_last_not_of(U" \n")) + 1;
    if (caret_ > stop && caret_ <= end && AllBlank(text_.substr(stop, caret_ - stop)))
      stop = caret_;
    TextChange change;
    change.offset = begin + int(first);
    change.removed = change.inserted = text_.substr(change.offset, stop - change.offset);
    changes.push_back(change);
  }
  return changes;
}

}  // namespace console::access
