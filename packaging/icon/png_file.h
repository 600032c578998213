// Writing the icons as PNG files: through libpng on the desktop
// (png_file.cpp), with a small writer of its own in the web build (plain_png.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace icon {

// Writes width x height colour numbers 0..15 (row-major, top row first) to
// path as a 4-bit indexed PNG with the given 0xRRGGBB palette. Throws
// std::runtime_error with libpng's message when the file cannot be written.
void WriteIndexedPng(const std::string& path, int width, int height,
                     std::span<const uint8_t> pixels, std::span<const uint32_t, 16> palette);

}  // namespace icon
