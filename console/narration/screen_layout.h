// The parts of a screen the reader tells apart, read from its text alone:
// rows as code page 437 bytes, the compass of a place (a box-drawn row with
// a plus between the west and east letters, north above the plus and south
// below it), the command line's prompt, paragraphs.
#pragma once

#include <string>
#include <vector>

#include "console/screen/screen_cells.h"

namespace console::narration {

// The screen's rows (index 0 is row 1) as code page 437 bytes without their
// trailing spaces; the readout's cells, when the marks show one, are blank.
std::vector<std::string> RowTexts(const ScreenCells& cells);

struct Compass {
  int row = 0;  // the box-drawn row, 1-based; 0 for none
  bool north = false, east = false, south = false, west = false;
};
Compass FindCompass(const std::vector<std::string>& rows);

// "Exits: north, east and south.", in that order (north, east, south, west).
std::string ExitWords(const Compass& compass);

// The row (1-based) of the prompt the caret stands at: a row that opens
// with "> " (or is ">" alone), the caret's or one above it that the typed
// line wrapped from; 0 for none.
int PromptRow(const std::vector<std::string>& rows, const TextMarks& marks);

// The typed line at the prompt of promptRow: from its third column up to
// the caret.
std::string TypedLine(const std::vector<std::string>& rows, const TextMarks& marks, int promptRow);

// Rows first..last (1-based) split into paragraphs at blank rows: each one
// the first and last row it spans.
std::vector<std::pair<int, int>> Paragraphs(const std::vector<std::string>& rows, int first,
                                            int last);

// Code page 437 bytes as UTF-8.
std::string Utf8(const std::string& bytes);

// bytes without spaces at either end.
std::string Trimmed(const std::string& bytes);

}  // namespace console::narration
