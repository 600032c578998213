// Code page 437 in Unicode: the character each of the 256 glyphs shows, for
// the screen read as text (a screen reader speaks and brailles Unicode).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace console {

extern const std::array<char32_t, 256> Cp437Unicode;

// The code whose glyph shows character; none for a character outside the set.
std::optional<unsigned char> Cp437FromUnicode(char32_t character);

// character (below U+10000, as every entry of the table is) in UTF-8.
void AppendUtf8(char32_t character, std::string* out);

}  // namespace console
