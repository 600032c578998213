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
  const int caretRow = std::clamp(after.caretRow, 1, Rows);
  // Rows with a changed cell (the new readout's cells left out) make runs;
  // a row that shows the same text as before ends a run (the banner, the
  // hint, an unchanged compass line are not told again), a blank one does
  // not. What was there is removed from the first to the last changed cell;
  // what is new is inserted as whole lines, but on the caret's row only what
  // changed there (the typed echo). A run that reaches the caret (on its
  // last row or the next, where the prompt stands) is one insertion ending
  // at the caret: a screen reader takes that for the program's own output
  // even with no key to explain it. Any other run is told row by row, each
  // line as it stands, so that no reader stretches it to the caret's line.
  std::vector<bool> changed(Rows + 1, false);
  for (int row = 1; row <= Rows; ++row)
    for (int column = 1; column <= Columns && !changed[row]; ++column)
      changed[row] = !InReadout(after, row, column) &&
                     cells_.At(row, column).ch != next.At(row, column).ch;

  const auto isBlank = [&](int at) { return text_[at] == U' ' || text_[at] == U'\n'; };
  // The part of a row a listener is told: [first, end) offsets, or empty.
  const auto toldOf = [&](int row, int fromColumn, int toColumn) {
    int first = -1, last = -1;
    for (int column = fromColumn; column <= toColumn; ++column) {
      const int offset = OffsetOf(row, column);
      if (InReadout(after, row, column) || isBlank(offset)) continue;
      const bool cellChanged = cells_.At(row, column).ch != next.At(row, column).ch;
      if (row == caretRow && !cellChanged) continue;
      if (first < 0) first = offset;
      last = offset + 1;
    }
    return std::pair{first, last};
  };
  const auto insert = [&](int first, int last) {
    TextChange insertion;
    insertion.offset = first;
    insertion.inserted = text_.substr(first, last - first);
    result.changes.push_back(insertion);
  };
  const auto tellRun = [&](int firstRow, int lastRow, int fromColumn, int toColumn) {
    int removeFirst = -1, removeLast = -1;
    for (int row = firstRow; row <= lastRow; ++row)
      for (int column = fromColumn; column <= toColumn; ++column)
        if (!InReadout(after, row, column) &&
            cells_.At(row, column).ch != next.At(row, column).ch) {
          if (removeFirst < 0) removeFirst = OffsetOf(row, column);
          removeLast = OffsetOf(row, column) + 1;
        }
    if (removeFirst < 0) return;
    TextChange removal;
    removal.offset = removeFirst;
    removal.removed = old.substr(removeFirst, removeLast - removeFirst);
    if (!AllBlank(removal.removed)) result.changes.push_back(removal);

    std::vector<std::pair<int, int>> lines;
    for (int row = firstRow; row <= lastRow; ++row) {
      const auto told = toldOf(row, fromColumn, toColumn);
      if (told.first >= 0) lines.push_back(told);
    }
    // The lines up to the caret, when it stands in the run or on the row
    // after it, are one insertion that ends at the caret; lines after it
    // (the rest of an old, longer text, now blank) are told on their own.
    const bool wholeRows = fromColumn == 1 && toColumn == Columns;
    const bool reachesCaret = wholeRows && caretRow >= firstRow && caretRow <= lastRow + 1;
    size_t upToCaret = 0;
    while (reachesCaret && upToCaret < lines.size() && lines[upToCaret].second <= caret)
      ++upToCaret;
    if (upToCaret > 0) {
      const int first = lines.front().first;
      // A reader that saw the key takes a lone character for its own key
      // echo, which it gives only where the screen shows the key's own text
      // (the entry shows capitals): with the blank under the caret the echo
      // is text it speaks.
      const bool loneEcho = caret - first == 1 && caret % RowLength < Columns && isBlank(caret);
      insert(first, loneEcho ? caret + 1 : caret);
    }
    for (size_t i = upToCaret; i < lines.size(); ++i) insert(lines[i].first, lines[i].second);
  };

  int runFirst = 0, runLast = 0;  // rows of the open run, 0 for none
  const auto closeRun = [&] {
    if (runFirst) tellRun(runFirst, runLast, 1, Columns);
    runFirst = runLast = 0;
  };
  for (int row = 1; row <= Rows; ++row) {
    if (after.readoutRow == row) {
      // The readout's row is told on its own, left and right of the readout.
      closeRun();
      if (changed[row]) {
        tellRun(row, row, 1, after.readoutFirst - 1);
        tellRun(row, row, after.readoutLast + 1, Columns);
      }
      continue;
    }
    if (changed[row]) {
      if (!runFirst) runFirst = row;
      runLast = row;
    } else if (runFirst && !AllBlank(text_.substr(OffsetOf(row, 1), Columns))) {
      closeRun();
    }
  }
  closeRun();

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
      result.readoutSaid = true;
    } else if (holdReadout_) {
      // A reader asks for the line of a reading it was told in several
      // calls; a readout redrawn between them would make it a new line.
      const int first = OffsetOf(after.readoutRow, after.readoutFirst);
      text_.replace(first, was.size(), was);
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
    if (caret_ > stop && caret_ <= end && AllBlank(text_.substr(stop, caret_ - stop))) stop = caret_;
    TextChange change;
    change.offset = begin + int(first);
    change.removed = change.inserted = text_.substr(change.offset, stop - change.offset);
    changes.push_back(change);
  }
  return changes;
}

}  // namespace console::access
