// Expected screen rows shared by the game's tests.
#pragma once

#include <string>
#include <vector>

#include "support/screen_text.h"

inline std::string Spaces(int count) { return std::string(count, ' '); }

// Rows first..first+lines-1 of shot, for comparing blocks of text at once.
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

inline const std::vector<std::string> IntroductionRows = {
    "",
    "",
    "It was a nice and sunny day. Upon the shores of which you had wished to",
    "venture forth into the icy water of the Atlantic. Off in the distance, you",
    "see a small island. You recall the times you and your friends thought it",
    "was haunted by those slaughtered by the hands of a beast. Now, you will",
    "find just what lurks in the shadows of the island. You arrive and find that",
    "you are truly alone. The vessel you have taken drifts away back to the",
    "mainland. As if someone or something no longer wanted to inhabit said",
    "cursed land.",
    "",
    ""};

// Rows 3 to 13 of every turn screen (row 2 holds the countdown during entry).
inline const std::vector<std::string> BannerRows = {
    "",
    "",
    "",
    Spaces(33) + "Morrowvane",
    "",
    Spaces(33) + "Written by",
    "",
    Spaces(32) + "Wendlecroft",
    "",
    Spaces(29) + "Ten minutes. Good luck.",
    ""};

inline const std::string CompassMiddle(char west, char east) {
  return "*---------------------------------* " + std::string(1, west) + " + " +
         std::string(1, east) + " *------------------------------------*";
}
