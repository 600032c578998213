#include "console/narration/screen_layout.h"

#include <algorithm>

#include "console/screen/cp437_unicode.h"

namespace console::narration {
namespace {

bool Blank(const std::string& row) { return row.find_first_not_of(' ') == std::string::npos; }

// A run of '-' framed by '*' from at on: the index after it, or npos.
size_t BoxRun(const std::string& row, size_t at) {
  if (at >= row.size() || row[at] != '*') return std::string::npos;
  size_t end = at + 1;
  while (end < row.size() && row[end] == '-') ++end;
  if (end == at + 1 || end >= row.size() || row[end] != '*') return std::string::npos;
  return end + 1;
}

// The lone letter of a row that holds only it, at column index at.
bool LoneLetter(const std::vector<std::string>& rows, int row, size_t at, char letter) {
  if (row < 1 || row > int(rows.size())) return false;
  const std::string& text = rows[size_t(row - 1)];
  return text.size() == at + 1 && text[at] == letter && Blank(text.substr(0, at));
}

}  // namespace

std::vector<std::string> RowTexts(const ScreenCells& cells) {
  std::vector<std::string> rows(size_t(cells.rows));
  const TextMarks& marks = cells.marks;
  for (int row = 1; row <= cells.rows; ++row) {
    std::string& text = rows[size_t(row - 1)];
    text.resize(size_t(cells.columns));
    for (int column = 1; column <= cells.columns; ++column) {
      const bool readout =
          marks.readoutRow == row && column >= marks.readoutFirst && column <= marks.readoutLast;
      text[size_t(column - 1)] = readout ? ' ' : char(cells.At(row, column).ch);
    }
    text.erase(text.find_last_not_of(' ') + 1);
  }
  return rows;
}

Compass FindCompass(const std::vector<std::string>& rows) {
  // "*---* W + E *---*": the letters stand two columns either side of the plus.
  for (int row = 1; row <= int(rows.size()); ++row) {
    const std::string& text = rows[size_t(row - 1)];
    const size_t left = BoxRun(text, 0);
    if (left == std::string::npos || left + 8 > text.size()) continue;
    const std::string middle = text.substr(left, 7);
    if (middle[0] != ' ' || middle[2] != ' ' || middle[3] != '+' || middle[4] != ' ' ||
        middle[6] != ' ')
      continue;
    if ((middle[1] != ' ' && middle[1] != 'W') || (middle[5] != ' ' && middle[5] != 'E')) continue;
    if (BoxRun(text, left + 7) != text.size()) continue;
    const size_t plus = left + 3;
    Compass compass;
    compass.row = row;
    compass.west = middle[1] == 'W';
    compass.east = middle[5] == 'E';
    compass.north = LoneLetter(rows, row - 1, plus, 'N');
    compass.south = LoneLetter(rows, row + 1, plus, 'S');
    return compass;
  }
  return {};
}

std::string ExitWords(const Compass& compass) {
  std::vector<std::string> words;
  if (compass.north) words.push_back("north");
  if (compass.east) words.push_back("east");
  if (compass.south) words.push_back("south");
  if (compass.west) words.push_back("west");
  if (words.empty()) return "No exits.";
  std::string text = words.size() == 1 ? "Exit: " : "Exits: ";
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " and " : ", ";
    text += words[i];
  }
  return text + ".";
}

int PromptRow(const std::vector<std::string>& rows, const TextMarks& marks) {
  const int caretRow = marks.caretRow;
  if (caretRow < 1 || caretRow > int(rows.size())) return 0;
  // A typed line longer than the prompt's row goes on below it: three rows
  // hold more than any line the entry is likely to get.
  for (int row = caretRow; row >= std::max(1, caretRow - 3); --row) {
    const std::string& text = rows[size_t(row - 1)];
    if (text == ">" || text.rfind("> ", 0) == 0) {
      if (row == caretRow && marks.caretColumn < 3) return 0;
      return row;
    }
  }
  return 0;
}

std::string TypedLine(const std::vector<std::string>& rows, const TextMarks& marks, int promptRow) {
  if (promptRow == 0) return {};
  std::string typed;
  for (int row = promptRow; row <= marks.caretRow; ++row) {
    std::string text = rows[size_t(row - 1)];
    const size_t from = row == promptRow ? 2 : 0;
    // The rows the caret is not on are read whole (their trailing spaces
    // are the rest of the row, not typed); the caret's up to the caret.
    const size_t end = row == marks.caretRow ? size_t(marks.caretColumn - 1) : text.size();
    text.resize(std::max(end, text.size()), ' ');
    if (end > from) typed += text.substr(from, end - from);
  }
  return typed;
}

std::vector<std::pair<int, int>> Paragraphs(const std::vector<std::string>& rows, int first,
                                            int last) {
  std::vector<std::pair<int, int>> paragraphs;
  for (int row = first; row <= last; ++row) {
    if (Blank(rows[size_t(row - 1)])) continue;
    if (!paragraphs.empty() && paragraphs.back().second == row - 1)
      paragraphs.back().second = row;
    else
      paragraphs.emplace_back(row, row);
  }
  return paragraphs;
}

std::string Utf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char code : bytes) AppendUtf8(Cp437Unicode[code], &out);
  return out;
}

std::string Trimmed(const std::string& bytes) {
  const size_t first = bytes.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
}

}  // namespace console::narration
