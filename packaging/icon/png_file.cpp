#include "packaging/icon/png_file.h"

#include <png.h>

#include <array>
#include <stdexcept>

namespace icon {

void WriteIndexedPng(const std::string& path, int width, int height,
                     std::span<const uint8_t> pixels, std::span<const uint32_t, 16> palette) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
    throw std::invalid_argument("pixel count does not match the size");

  std::array<png_byte, 16 * 3> colormap{};
  for (size_t i = 0; i < palette.size(); ++i) {
    colormap[3 * i] = static_cast<png_byte>(palette[i] >> 16);
    colormap[3 * i + 1] = static_cast<png_byte>(palette[i] >> 8);
    colormap[3 * i + 2] = static_cast<png_byte>(palette[i]);
  }

  // libpng's simplified interface: with 16 colour-map entries it writes a
  // palette image of 4 bits a pixel, and reports errors in image.message
  // instead of through longjmp.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = palette.size();
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width, colormap.data()))
    throw std::runtime_error(path + ": " + image.message);
}

}  // namespace icon
