// WriteIndexedPng without libpng, for the web build, which has no port of it:
// an 8-bit palette PNG, its rows deflated with the fixed Huffman codes and
// matches against the byte before or the row above, which is all a picture
// of flat colours needs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "packaging/icon/png_file.h"

namespace icon {
namespace {

// Builds a palette PNG in memory, then writes it out in one go. WriteIndexedPng puts a filter byte
// before each row, Zlib turns the rows into literals and matches through Symbol and Match, and
// Chunk frames each part. Bits collects the compressed stream, filling each byte from its lowest
// bit up, so calls must come in the order a decoder reads. Its Finish pads the last byte with
// zeros and moves the bytes out, so it is called once, at the end.
class Bits {
 public:
  // value's count low bits, first bit first (deflate's extra bits, headers).
  void Put(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) PutBit((value >> i) & 1);
  }
  // A Huffman code, its highest bit first.
  void PutCode(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) PutBit((code >> i) & 1);
  }
  std::vector<uint8_t> Finish() {
    if (used_) bytes_.push_back(current_);
    return std::move(bytes_);
  }

 private:
  void PutBit(uint32_t bit) {
    current_ |= bit << used_;
    if (++used_ == 8) {
      bytes_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  std::vector<uint8_t> bytes_;
  uint8_t current_ = 0;
  int used_ = 0;
};

// Literals 0..255, the end mark 256 and match lengths from 257 share one fixed code. Its width
// changes with the range: 143 is 0xBF in 8 bits, 144 is 0x190 in 9, 269 is 13 in 7.
void Symbol(Bits& bits, int symbol) {
  if (symbol < 144) bits.PutCode(0x30 + symbol, 8);
  else if (symbol < 256) bits.PutCode(0x190 + symbol - 144, 9);
  else if (symbol < 280) bits.PutCode(symbol - 256, 7);
  else bits.PutCode(0xC0 + symbol - 280, 8);
}

constexpr int LengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int DistanceBase[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};

// Takes lengths 3..258 and distances 1..32768. Length 20 finds base 19 at code 12, so symbol 269
// and the value 1 in 2 extra bits; distance 35 finds base 33 at code 10, so the value 2 in 4 extra
// bits.
void Match(Bits& bits, int length, int distance) {
  int code = 28;
  while (LengthBase[code] > length) --code;
  Symbol(bits, 257 + code);
  bits.Put(length - LengthBase[code], LengthExtra[code]);
  int d = 29;
  while (DistanceBase[d] > distance) --d;
  bits.PutCode(d, 5);
  bits.Put(distance - DistanceBase[d], d < 4 ? 0 : d / 2 - 1);
}

// A match may overlap the bytes it produces, since a decoder copies one byte at a time: in five
// equal bytes the second starts a match of 4 at distance 1. The first row has no row above and
// gets 0.
int MatchLength(const std::vector<uint8_t>& data, size_t at, size_t distance) {
  if (at < distance) return 0;
  size_t length = 0;
  while (length < 258 && at + length < data.size() &&
         data[at + length] == data[at + length - distance])
    ++length;
  return static_cast<int>(length);
}

std::vector<uint8_t> Zlib(const std::vector<uint8_t>& data, size_t stride) {
  Bits bits;
  // Deflate with a 32 KB window; the two header bytes read as one number, 30721, must be a
  // multiple of 31.
  bits.Put(0x78, 8);
  bits.Put(0x01, 8);
  bits.Put(1, 1);  // the last block
  bits.Put(1, 2);  // fixed Huffman codes
  for (size_t at = 0; at < data.size();) {
    const int before = MatchLength(data, at, 1), above = MatchLength(data, at, stride);
    const int length = std::max(before, above);
    // Deflate cannot express a match shorter than 3.
    if (length >= 3) {
      Match(bits, length, above >= before ? static_cast<int>(stride) : 1);
      at += length;
    } else {
      Symbol(bits, data[at++]);
    }
  }
  Symbol(bits, 256);
  std::vector<uint8_t> out = bits.Finish();
  // Adler-32 of the uncompressed data, highest byte first. It must start on a byte boundary, hence
  // after Finish.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(((b << 16) | a) >> shift));
  return out;
}

uint32_t Crc(const std::vector<uint8_t>& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : bytes) {
    crc ^= byte;
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// The length counts data alone, but the CRC covers type and data, so the empty IEND has one too.
void Chunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
  auto big = [&file](uint32_t value) {
    for (int shift : {24, 16, 8, 0}) file.push_back(static_cast<uint8_t>(value >> shift));
  };
  big(static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  file.insert(file.end(), typed.begin(), typed.end());
  big(Crc(typed));
}

}  // namespace

void WriteIndexedPng(const std::string& path, int width, int height,
                     std::span<const uint8_t> pixels, std::span<const uint32_t, 16> palette) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
    throw std::invalid_argument("pixel count does not match the size");
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  for (uint32_t value : {static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
    for (int shift : {24, 16, 8, 0}) header.push_back(static_cast<uint8_t>(value >> shift));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, no interlace
  Chunk(file, "IHDR", header);
  std::vector<uint8_t> colours;
  for (uint32_t colour : palette)
    colours.insert(colours.end(), {static_cast<uint8_t>(colour >> 16),
                                   static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)});
  Chunk(file, "PLTE", colours);
  std::vector<uint8_t> rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);  // no filter
    rows.insert(rows.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
  }
  // With its filter byte a row takes width + 1 bytes, so this distance reaches the same pixel one
  // row up.
  Chunk(file, "IDAT", Zlib(rows, static_cast<size_t>(width) + 1));
  Chunk(file, "IEND", {});
  // Opened only once the whole file is ready, so a rejected size leaves path untouched. The stream
  // is closed on the throw below as well.
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!out || std::fwrite(file.data(), 1, file.size(), out.get()) != file.size())
    throw std::runtime_error("cannot write " + path);
}

}  // namespace icon
