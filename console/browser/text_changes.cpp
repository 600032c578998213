/*
 * Turns two screens into one line of text that tells the difference. RowsOf makes the rows, and
 * ChangedText compares them pair by pair, handling the readout first and then blanking it so that
 * the plain comparison passes over it.
 */
#include "console/browser/text_changes.h"

#include <algorithm>

namespace console::browser {
namespace {

// The leading number of a readout's text ("  9:59.500" gives 9); -1 for none.
int LeadingNumber(const std::u32string& text) {
  // Minus signs are skipped like spaces, so "-3:10" gives 3 and -1 stays free to mean no number.
  size_t at = text.find_first_not_of(U" -");
  if (at == std::u32string::npos || text[at] < U'0' || text[at] > U'9') return -1;
  int number = 0;
  // The limit keeps number at 999999 or less, so a long run of digits cannot overflow it.
  for (; at < text.size() && text[at] >= U'0' && text[at] <= U'9' && number < 100000; ++at)
    number = number * 10 + int(text[at] - U'0');
  return number;
}

}  // namespace

std::u32string Trimmed(std::u32string text) {
  const size_t first = text.find_first_not_of(U' ');
  // Blank text ends here, as substr throws for a start of npos.
  if (first == std::u32string::npos) return {};
  return text.substr(first, text.find_last_not_of(U' ') - first + 1);
}

ScreenRows RowsOf(const ScreenCells& cells) {
  ScreenRows rows;
  for (int row = 1; row <= std::min(cells.rows, Rows); ++row)
    for (int column = 1; column <= cells.columns; ++column)
      rows[row - 1] += Cp437Unicode[cells.At(row, column).ch];
  return rows;
}

std::u32string ChangedText(const ScreenRows& before, const ScreenRows& after,
                           const TextMarks& marks) {
  std::u32string told;
  auto tell = [&](const std::u32string& text) {
    std::u32string part = Trimmed(text);
    if (part.empty()) return;
    if (!told.empty()) told += U' ';
    told += part;
  };
  for (int row = 1; row <= Rows; ++row) {
    std::u32string was = before[row - 1], now = after[row - 1];
    // Equal lengths let the scans below index both rows together; an empty row compares as blanks.
    was.resize(Columns, U' ');
    now.resize(Columns, U' ');
    const bool hasReadout = marks.readoutRow == row && marks.readoutFirst >= 1 &&
                            marks.readoutLast >= marks.readoutFirst && marks.readoutLast <= Columns;
    if (hasReadout) {
      // Columns count from 1 and are inclusive: 11 to 18 gives first 10 and count 8.
      const size_t first = marks.readoutFirst - 1, count = marks.readoutLast - first;
      const std::u32string oldReadout = was.substr(first, count);
      const std::u32string newReadout = now.substr(first, count);
      // The readout is quiet, but for a whole minute reached; its first
      // showing comes with a new screen, which is told without it.
      const int oldMinute = LeadingNumber(oldReadout), newMinute = LeadingNumber(newReadout);
      if (oldMinute >= 0 && newMinute >= 0 && oldMinute != newMinute) tell(newReadout);
      was.replace(first, count, count, U' ');
      now.replace(first, count, count, U' ');
    }
    size_t first = 0;
    while (first < now.size() && was[first] == now[first]) ++first;
    if (first == now.size()) continue;
    // was and now differ at first, so this scan stops there at the latest. "SCORE 10" becoming
    // "SCORE 25" gives first 6 and last 7, which tells "25".
    size_t last = now.size() - 1;
    while (was[last] == now[last]) --last;
    tell(now.substr(first, last - first + 1));
  }
  return told;
}

}  // namespace console::browser
