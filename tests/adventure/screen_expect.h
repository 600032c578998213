// Comparing the game's screens with the expected ones of tests/screens.
#pragma once

#include <string>
#include <vector>

#include "expected_screen.h"
#include "support/screen_text.h"

// Rows first..first+count-1 of shot, for comparing blocks of text at once.
inline std::vector<std::string> Rows(const ScreenText& shot, int first, int count) {
  std::vector<std::string> rows;
  for (int row = first; row < first + count; ++row) rows.push_back(shot.Row(row));
  return rows;
}

// The text of row `row` from `column` on, `length` characters, spaces kept.
inline std::string Cells(const ScreenText& shot, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(shot.At(row, c).ch);
  return text;
}

// Row 6 of every turn screen, the game's name: a turn screen is up.
inline const std::string& TitleRow() { return Screen("turn_place_1").Row(6); }

// EndProgram's prompt, on row 30 below every ending.
inline const std::string& EndPrompt() { return Screen("ending_timed_out").Row(30); }
