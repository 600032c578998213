/*
 * Builds a palette PNG in memory without a compression library. EncodeIndexedPng checks the size,
 * packs the pixels into rows and emits the signature and four chunks, the palette before the image
 * data as PNG requires. PutChunk frames each chunk with its length and CRC, while StoredZlib wraps
 * the rows uncompressed and closes with their Adler-32.
 */
#include "packaging/icon/png.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace icon {
namespace {

uint32_t Crc32(std::string_view bytes) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Starting from all ones lets leading zero bytes change the sum; the final inversion belongs to
  // the same CRC.
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::string_view bytes) {
  uint32_t a = 1, b = 0;
  for (unsigned char byte : bytes) {
    // Reducing at each byte keeps both sums below 65521, so nothing overflows and b fits the upper
    // 16 bits. The single byte 97 gives a = 98, b = 98 and 0x00620062.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian32(std::string* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(v >> shift));
}

// Length, type, data, and a CRC over type and data.
void PutChunk(std::string* out, std::string_view type, std::string_view data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  std::string typed(type);
  typed += data;
  *out += typed;
  PutBigEndian32(out, Crc32(typed));
}

// A zlib stream of stored blocks (at most 65535 bytes each).
std::string StoredZlib(std::string_view raw) {
  std::string z = "\x78\x01";  // deflate, 32K window, no dictionary; 0x7801 % 31 == 0
  size_t pos = 0;
  // Runs at least once, so empty input still yields a final block; 70000 bytes give blocks of
  // 65535 and 4465, only the second marked last.
  do {
    const size_t n = std::min<size_t>(raw.size() - pos, 65535);
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    // The length's complement follows it, low byte first too: n = 17 is written 11 00 EE FF.
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw.substr(pos, n));
    pos += n;
  } while (pos < raw.size());
  PutBigEndian32(&z, Adler32(raw));
  return z;
}

}  // namespace

std::string EncodeIndexedPng(int width, int height, std::span<const uint8_t> pixels,
                             std::span<const uint32_t, 16> palette) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
    throw std::invalid_argument("pixel count does not match the size");

  std::string header;
  PutBigEndian32(&header, static_cast<uint32_t>(width));
  PutBigEndian32(&header, static_cast<uint32_t>(height));
  // The explicit 5 keeps the zero bytes, at which a plain conversion from char* would stop.
  header += std::string("\x04\x03\x00\x00\x00", 5);  // 4 bits, indexed, deflate, filter 0, no interlace

  std::string plte;
  for (uint32_t rgb : palette) {
    plte.push_back(static_cast<char>(rgb >> 16));
    plte.push_back(static_cast<char>(rgb >> 8));
    plte.push_back(static_cast<char>(rgb));
  }

  // Each row: filter type 0, then two pixels per byte, the left one high.
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; x += 2) {
      const uint8_t left = pixels[y * width + x] & 0x0F;
      // An odd width leaves the last low nibble zero: colours 1, 2, 3 pack into 0x12 0x30.
      const uint8_t right = x + 1 < width ? pixels[y * width + x + 1] & 0x0F : 0;
      raw.push_back(static_cast<char>(left << 4 | right));
    }
  }

  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(&png, "IHDR", header);
  PutChunk(&png, "PLTE", plte);
  PutChunk(&png, "IDAT", StoredZlib(raw));
  PutChunk(&png, "IEND", "");
  return png;
}

}  // namespace icon
