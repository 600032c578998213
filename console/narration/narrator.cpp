#include "console/narration/narrator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/narration/screen_layout.h"

namespace console {
namespace {

using narration::Compass;

void Say(Told* told, SaidKind kind, std::string text) {
  Saying saying;
  saying.kind = kind;
  saying.text = std::move(text);
  told->sayings.push_back(std::move(saying));
}

// A paragraph: its rows trimmed and joined by single spaces.
void SayParagraph(Told* told, const std::vector<std::string>& rows, int first, int last) {
  Saying saying;
  for (int row = first; row <= last; ++row) {
    const std::string& text = rows[size_t(row - 1)];
    const std::string trimmed = narration::Trimmed(text);
    if (trimmed.empty()) continue;
    if (!saying.text.empty()) saying.text += ' ';
    saying.text += narration::Utf8(trimmed);
    saying.lines.push_back(narration::Utf8(text));
  }
  if (!saying.text.empty()) told->sayings.push_back(std::move(saying));
}

// The readout's minutes, or -1 when it shows none. Minutes too many for
// their places come after a '%' (the picture's overflow form).
int ReadoutMinutes(const std::string& readout) {
  const size_t at = readout.find_first_not_of(" %");
  if (at == std::string::npos || readout[at] < '0' || readout[at] > '9') return -1;
  return std::atoi(readout.c_str() + at);
}

std::string ReadoutOf(const ScreenCells& cells) {
  const TextMarks& marks = cells.marks;
  if (marks.readoutRow < 1 || marks.readoutRow > cells.rows || marks.readoutFirst < 1 ||
      marks.readoutLast > cells.columns || marks.readoutFirst > marks.readoutLast)
    return {};
  std::string text;
  for (int column = marks.readoutFirst; column <= marks.readoutLast; ++column)
    text += char(cells.At(marks.readoutRow, column).ch);
  return text;
}

std::string Plural(long count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

bool AllRowsWrittenAnew(const std::vector<uint64_t>& was, const std::vector<uint64_t>& now) {
  if (was.size() != now.size()) return true;
  for (size_t row = 0; row < now.size(); ++row)
    if (was[row] == now[row]) return false;
  return true;
}

}  // namespace

std::string Told::Joined() const {
  std::string joined;
  for (const Saying& saying : sayings) {
    std::string text = saying.text;
    if ((saying.kind == SaidKind::Echo || saying.kind == SaidKind::Erased) && text == " ")
      text = "space";
    if (saying.kind == SaidKind::Erased) text += " erased";
    if (text.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += text;
  }
  return joined;
}

namespace {

// The readout's seconds in all (" 9:59.700" gives 599.7); -1 for no reading.
double ReadoutSeconds(const std::string& readout) {
  // " ###:##.###": minutes, a colon, seconds with their thousandths.
  const size_t colon = readout.find(':');
  const int minutes = ReadoutMinutes(readout);
  if (colon == std::string::npos || minutes < 0) return -1;
  char* end = nullptr;
  const std::string rest = readout.substr(colon + 1);
  const double seconds = std::strtod(rest.c_str(), &end);
  if (end == rest.c_str()) return -1;
  return minutes * 60.0 + seconds;
}

// The minute the reading is in, counted as the time runs down: 10:00 and
// 9:00.001 are in the tenth, 8:59.999 in the ninth.
int MinuteOf(double seconds) { return int(std::ceil(seconds / 60.0)); }

}  // namespace

std::string CountdownWords(const std::string& readout) {
  const double seconds = ReadoutSeconds(readout);
  if (seconds < 0) return narration::Trimmed(readout);
  const long total = std::lround(seconds);
  const long wholeMinutes = total / 60, restSeconds = total % 60;
  std::string words;
  if (wholeMinutes > 0) words = Plural(wholeMinutes, "minute");
  if (restSeconds > 0 || wholeMinutes == 0) {
    if (!words.empty()) words += ' ';
    words += Plural(restSeconds, "second");
  }
  return words + " left.";
}

Narrator::Narrator() : reader_(Rows, Columns), cells_(reader_.Cells()), toldRows_(Rows) {}

Told Narrator::Take(const Frame& frame) {
  if (TextRows(frame) != Rows || TextColumns(frame) != Columns) return {};  // not the game's mode
  bool newScreen = !any_;
  if (HasCellRecord(frame)) {
    newScreen = newScreen || AllRowsWrittenAnew(stamps_, frame.rowWrites);
    stamps_ = frame.rowWrites;
    const ScreenCells& cells = reader_.Read(frame);
    if (!newScreen && cellsRead_ && ReadoutAloneChanged(cells)) return TellReadout(cells);
    Told told = Take(cells, newScreen);
    cellsRead_ = true;
    return told;
  }
  stamps_.clear();
  const ScreenCells& cells = reader_.Read(frame);
  if (!newScreen) {
    // Without stamps: a new screen is one that keeps no row of text of the last.
    const std::vector<std::string> was = narration::RowTexts(cells_),
                                   now = narration::RowTexts(cells);
    bool kept = false;
    for (size_t row = 0; row < now.size() && !kept; ++row)
      kept = !now[row].empty() && now[row] == was[row];
    newScreen = !kept && now != was;
  }
  Told told = Take(cells, newScreen);
  cellsRead_ = true;
  return told;
}

Told Narrator::Take(const ScreenCells& cells, bool newScreen) {
  if (cells.rows != Rows || cells.columns != Columns) return {};
  cells_ = cells;
  any_ = true;
  cellsRead_ = false;
  return Tell(newScreen);
}

// Every rule of Tell reads the rows' text, in which the readout's cells are
// blanks, and the marks; told once, the same text and marks tell nothing
// again. So a frame that changed only the readout's digits tells only what
// the countdown section of Tell would, and the screen is not read again.
bool Narrator::ReadoutAloneChanged(const ScreenCells& cells) const {
  const TextMarks &now = cells.marks, &was = cells_.marks;
  if (now.caretRow != was.caretRow || now.caretColumn != was.caretColumn ||
      now.readoutRow != was.readoutRow || now.readoutFirst != was.readoutFirst ||
      now.readoutLast != was.readoutLast)
    return false;
  if (now.readoutRow < 1 || now.readoutRow > Rows || now.readoutFirst < 1 ||
      now.readoutLast > Columns || now.readoutFirst > now.readoutLast)
    return false;
  for (int row = 1; row <= Rows; ++row) {
    if (!reader_.RowRead(row)) continue;  // the same cells as cells_
    if (row != now.readoutRow) return false;
    for (int column = 1; column <= Columns; ++column)
      if ((column < now.readoutFirst || column > now.readoutLast) &&
          !(cells.At(row, column) == cells_.At(row, column)))
        return false;
  }
  return true;
}

Told Narrator::TellReadout(const ScreenCells& cells) {
  const TextMarks& marks = cells.marks;
  for (int column = marks.readoutFirst; column <= marks.readoutLast; ++column)
    cells_.cells[size_t(marks.readoutRow - 1) * Columns + (column - 1)] =
        cells.At(marks.readoutRow, column);
  Told told;
  if (!promptAwaited_) TellMinute(&told);
  return told;
}

// The countdown: only a whole minute reached in place is told unasked.
void Narrator::TellMinute(Told* told) {
  const std::string readout = ReadoutOf(cells_);
  const double seconds = ReadoutSeconds(readout);
  if (seconds < 0) return;
  const int minute = MinuteOf(seconds);
  if (minute_ >= 0 && minute != minute_) Say(told, SaidKind::Countdown, CountdownWords(readout));
  minute_ = minute;
}

Told Narrator::Tell(bool newScreen) {
  Told told;
  if (newScreen) {
    told.replaced = true;
    toldRows_.assign(Rows, std::string());
    placeTold_ = false;
    typed_.clear();
    minute_ = -1;
  }
  const std::vector<std::string> rows = narration::RowTexts(cells_);
  const int prompt = narration::PromptRow(rows, cells_.marks);
  const Compass compass = narration::FindCompass(rows);
  int from = 1;  // the first row told as text: on a place, the rows below its own
  promptAwaited_ = false;
  if (compass.row != 0) {
    // A place: told once its prompt shows, description, exits, prompt. The
    // banner (above the compass) and the hint (the first paragraph below it)
    // are the same on every turn and are left out.
    if (!placeTold_) {
      if (prompt <= compass.row) {  // drawn in part: wait for the prompt
        promptAwaited_ = true;
        return told;
      }
      const auto paragraphs = narration::Paragraphs(rows, compass.row + 2, prompt - 1);
      for (size_t i = 1; i < paragraphs.size(); ++i)
        SayParagraph(&told, rows, paragraphs[i].first, paragraphs[i].second);
      Say(&told, SaidKind::Exits, narration::ExitWords(compass));
      Say(&told, SaidKind::Prompt, ">");
      placeTold_ = true;
      placeEnd_ = prompt;
    }
    from = placeEnd_;
  }

  // The entry's rows (the prompt's to the caret's) are never told as text.
  const int entryLast = prompt ? std::max(prompt, cells_.marks.caretRow) : 0;

  // The rest: rows not told yet, paragraph by paragraph (a whole screen
  // other than a place's, text added below a place such as the end prompt).
  std::vector<std::string> fresh(static_cast<size_t>(Rows));
  for (int row = from; row <= Rows; ++row) {
    if (prompt && row >= prompt && row <= entryLast) continue;
    if (rows[size_t(row - 1)] != toldRows_[size_t(row - 1)])
      fresh[size_t(row - 1)] = rows[size_t(row - 1)];
  }
  for (auto [first, end] : narration::Paragraphs(fresh, from, Rows)) {
    SayParagraph(&told, rows, first, end);
    for (int row = first; row <= end; ++row) toldRows_[size_t(row - 1)] = rows[size_t(row - 1)];
  }

  // The typed line: what was added or taken back since it was last told.
  if (prompt) {
    if (!placeTold_) {  // a prompt on a screen other than a place's
      Say(&told, SaidKind::Prompt, ">");
      placeTold_ = true;
      placeEnd_ = prompt;
    }
    const std::string typed = narration::TypedLine(rows, cells_.marks, prompt);
    if (typed != typed_) {
      if (typed.compare(0, typed_.size(), typed_) == 0) {
        Say(&told, SaidKind::Echo, narration::Utf8(typed.substr(typed_.size())));
      } else if (typed_.compare(0, typed.size(), typed) == 0) {
        Say(&told, SaidKind::Erased, narration::Utf8(typed_.substr(typed.size())));
      } else {
        Say(&told, SaidKind::Erased, narration::Utf8(typed_));
        Say(&told, SaidKind::Echo, narration::Utf8(typed));
      }
      typed_ = typed;
    }
    for (int row = prompt; row <= entryLast; ++row)
      toldRows_[size_t(row - 1)] = rows[size_t(row - 1)];
  }

  TellMinute(&told);
  return told;
}

Told Narrator::TakePause(bool paused) {
  Told told;
  if (paused == paused_) return told;
  paused_ = paused;
  Say(&told, SaidKind::Pause, paused ? "Paused. The time runs on; any key goes on." : "Going on.");
  return told;
}

Told Narrator::Countdown() const {
  Told told;
  const std::string readout = ReadoutOf(cells_);
  Say(&told, SaidKind::Countdown,
      readout.empty() ? "The time left shows at the command line." : CountdownWords(readout));
  return told;
}

bool Narrator::CountdownShown() const { return ReadoutSeconds(ReadoutOf(cells_)) >= 0; }

Told Narrator::Whole() const {
  Narrator fresh;
  fresh.cells_ = cells_;
  fresh.any_ = true;
  fresh.paused_ = paused_;
  return fresh.Tell(true);  // a fresh reader tells no minute: it has seen none
}

}  // namespace console
