// The console's code page 437 glyphs as the icon draws them.
#pragma once

#include <cstdint>
#include <span>

namespace icon {

// The 16 rows of an 8x16 glyph, top first; bit 7 is the leftmost pixel.
std::span<const uint8_t, 16> Glyph(uint8_t code);

}  // namespace icon
