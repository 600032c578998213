// A minimal PNG encoder for the icons: 4-bit indexed colour, one IDAT whose
// zlib stream uses stored (uncompressed) deflate blocks, so no zlib is needed.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace icon {

// Encodes width x height colour numbers 0..15 (row-major, top row first) with
// the given 0xRRGGBB palette. Returns the bytes of the PNG file.
std::string EncodeIndexedPng(int width, int height, std::span<const uint8_t> pixels,
                             std::span<const uint32_t, 16> palette);

}  // namespace icon
