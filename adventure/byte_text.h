// Byte-string helpers of the game: only 'a' to 'z' change case, only the
// space (32) counts as a space.
#pragma once

#include <string>

inline std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

inline std::string WithoutTrailingSpaces(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

inline std::string WithoutLeadingSpaces(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}
