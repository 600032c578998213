// The standard VGA 8x16 glyphs of code page 437, all 256.
#pragma once

#include <array>
#include <cstdint>

namespace console {

// One glyph: 16 rows, top row first; in each row the most significant bit is
// the leftmost pixel and a set bit is drawn in the foreground colour.
using Glyph = std::array<uint8_t, 16>;

extern const std::array<Glyph, 256> Cp437Font;

}  // namespace console
