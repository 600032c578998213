// The operations of a screen fuzz run, decoded from a byte string, so that the
// seeded test and the coverage-guided fuzzer share one grammar. Arguments lean
// towards the edges: in range, one past either end, and wild 32-bit values.
#pragma once

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "adventure/countdown.h"

namespace screen_fuzz {

enum class OpKind : uint8_t {
  Locate,
  PrintText,
  PrintFormatted,
  CopyPage,
  SetColor,
  ClearScreen,
  SetScreenMode,
  SetPrintRegion,
  RaiseError,
  InitialScreen,  // the 80x25 start-up screen: a page of another size
};

struct Op {
  OpKind kind = OpKind::ClearScreen;
  int a = 0;  // Locate row, CopyPage from, region top, RaiseError code
  int b = 0;  // Locate column, CopyPage to, region bottom
  std::optional<int> foreground, background;
  std::string text;  // PrintText's bytes, or PrintFormatted's picture
  // A text as long as the room left on the row plus fitDelta, sized when run
  // (the cursor is known only then): the right edge is where the rules bend.
  bool fitsRow = false;
  int fitDelta = 0;
  char filler = 'x';
  std::vector<double> values;
  bool lineEnd = false;
  bool clearErrorFirst = false;  // a pending error is cleared before this op
};

// Reads past the end as zeros, so any byte string decodes. Rare choices are
// made on high bytes, so that the zeros of a short input stay cheap.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool Exhausted() const { return at_ >= bytes_.size(); }
  uint8_t Byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  // Each read in its own statement: the order of two reads in one expression is unspecified.
  uint16_t Short() {
    const unsigned low = Byte();
    return uint16_t(low | unsigned(Byte()) << 8);
  }
  uint32_t Word() {
    const uint32_t low = Short();
    return low | uint32_t(Short()) << 16;
  }
  uint64_t Long() {
    const uint64_t low = Word();
    return low | uint64_t(Word()) << 32;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Long texts come from a generator seeded by a few bytes rather than from the
// input itself, so a short input can still print thousands of bytes.
inline std::string GeneratedBytes(size_t length, uint64_t seed, bool printable) {
  std::string text(length, '\0');
  for (char& byte : text) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    const auto value = uint8_t(seed >> 56);
    byte = char(printable ? 32 + value % 95 : value);
  }
  return text;
}

inline int Number(ByteReader& in, int low, int high) {
  switch (in.Byte() % 16) {
    case 12: {
      const int edges[] = {low - 1, low, low + 1, high - 1, high, high + 1};
      return edges[in.Byte() % 6];
    }
    case 13:
      return int8_t(in.Byte());
    case 14:
    case 15: {
      const int extremes[] = {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX};
      const uint8_t pick = in.Byte();
      return pick < 128 ? extremes[pick % 4] : int(in.Word());
    }
    default:
      return low + int(in.Short() % unsigned(high - low + 1));
  }
}

inline std::optional<int> Colour(ByteReader& in) {
  if (in.Byte() % 4 == 0) return std::nullopt;
  return Number(in, 0, 15);
}

inline std::string Text(ByteReader& in, Op& op) {
  std::string text;
  switch (in.Byte() % 9) {
    case 0:
      return "";
    case 1:
    case 2:
      for (int n = in.Byte() % 48; n > 0; --n) text += char(32 + in.Byte() % 95);
      return text;
    case 3:
      for (int n = in.Byte() % 48; n > 0; --n) text += char(in.Byte());
      return text;
    case 4:
    case 8:
      op.fitsRow = true;
      op.fitDelta = int(in.Byte() % 3) - 1;
      op.filler = char(32 + in.Byte() % 95);
      return "";
    case 5: {
      const size_t lengths[] = {1, 79, 80, 81, 159, 160, 161, 2399, 2400, 2401};
      const size_t length = lengths[in.Byte() % 10];
      return GeneratedBytes(length, in.Word(), true);
    }
    case 6: {
      const size_t length = in.Byte() >= 192 ? in.Short() % 3000 : in.Byte() % 200;
      return GeneratedBytes(length, in.Word(), false);
    }
    case 7: {
      // Every row of a long text past the page scrolls it, which is slow under ASan.
      const bool veryLong = in.Byte() >= 252;
      const size_t length = veryLong ? 10000 + in.Short() % 5000 : in.Byte() % 90;
      if (veryLong) return GeneratedBytes(length, in.Word(), false);
      return std::string(length, char(in.Byte()));
    }
  }
  return text;
}

inline std::string Picture(ByteReader& in) {
  static const char* const fixed[] = {
      "###", "##.###",   ".###", "#.",  "#",        "-###.##",
      "",    "no field", ".",    "a.b", "##.##.##", "#####################.#####################"};
  const uint8_t kind = in.Byte() % 8;
  if (kind < 4) return CountdownPicture;
  if (kind < 6) return fixed[in.Byte() % std::size(fixed)];
  static constexpr char alphabet[] = "##.# :-%x+,$";
  std::string picture;
  for (int n = in.Byte() % 13; n > 0; --n) {
    const uint8_t pick = in.Byte();
    picture += pick < 224 ? alphabet[pick % (sizeof alphabet - 1)] : char(in.Byte());
  }
  return picture;
}

// Values whose rounding moves a field across a digit boundary, in both signs:
// .5 for the minutes field, .0005 for the seconds field.
inline double BoundaryValue(ByteReader& in) {
  static const double boundaries[] = {0.5,    9.5,     99.5,    999.5,   0.0005,   0.9995,
                                      9.9995, 99.9995, 59.9995, 59.9996, 100.25,   1450,
                                      0.4,    9.25,    0.3,     0.0004,  999.4999, 99.9994};
  double value = boundaries[in.Byte() % std::size(boundaries)];
  const uint8_t how = in.Byte();
  if (how & 1) value = -value;
  switch (how >> 1 & 3) {
    case 1:
      return std::nextafter(value, INFINITY);
    case 2:
      return std::nextafter(value, -INFINITY);
    case 3:
      return double(float(value));  // the game holds its numbers as floats
    default:
      return value;
  }
}

inline double SpecialValue(ByteReader& in) {
  using Double = std::numeric_limits<double>;
  const double nan = Double::quiet_NaN(), tiny = Double::denorm_min();
  const double floatTiny = std::numeric_limits<float>::denorm_min();
  const double specials[] = {// clang-format off
      nan,     -nan,      INFINITY, -INFINITY, 0.0,  -0.0,    tiny,  -tiny,
      DBL_MIN, DBL_MAX,   -DBL_MAX, FLT_MAX,   FLT_MIN, floatTiny, 1e16, 1e17,
      9007199254740993.0, 1e22,     -123456789012345678.0, 0.125, 0.0625, -2.5};
                             // clang-format on
  return specials[in.Byte() % std::size(specials)];
}

inline double Value(ByteReader& in) {
  switch (in.Byte() % 8) {
    case 0:
      return float(in.Byte() % 12);  // minutes as the game holds them
    case 1:
      return float(in.Short() % 60000 / 1000.0);  // seconds
    case 2:
    case 3:
      return BoundaryValue(in);
    case 4:
      return SpecialValue(in);
    case 5:
      return std::bit_cast<double>(in.Long());
    case 6: {
      const double mantissa = int32_t(in.Word());
      return mantissa * std::pow(10.0, int(in.Byte() % 40) - 20);
    }
    default:
      return -(in.Word() % 100000) / 1000.0;
  }
}

inline Op DecodeOp(ByteReader& in) {
  Op op;
  op.clearErrorFirst = in.Byte() < 128;
  const uint8_t kind = in.Byte();
  if (kind < 48 || kind >= 241) {
    op.kind = OpKind::Locate;
    const bool plain = in.Byte() & 1;  // half of them just move the cursor, as the game does
    op.a = plain ? 1 + in.Byte() % 30 : Number(in, 1, 30);
    op.b = plain ? 1 + in.Byte() % 80 : Number(in, 1, 80);
  } else if (kind < 120) {
    op.kind = OpKind::PrintText;
    op.text = Text(in, op);
    op.lineEnd = in.Byte() & 1;
  } else if (kind < 150) {
    op.kind = OpKind::PrintFormatted;
    op.text = Picture(in);
    const int counts[] = {0, 1, 2, 2, 2, 2, 3, 4};
    for (int n = counts[in.Byte() % 8]; n > 0; --n) op.values.push_back(Value(in));
    op.lineEnd = in.Byte() % 4 != 0;
  } else if (kind < 170) {
    op.kind = OpKind::CopyPage;
    const bool valid = in.Byte() % 4 != 0;
    op.a = valid ? in.Byte() % 2 : Number(in, 0, 1);
    op.b = valid ? in.Byte() % 2 : Number(in, 0, 1);
  } else if (kind < 200) {
    op.kind = OpKind::SetColor;
    op.foreground = Colour(in);
    op.background = Colour(in);
  } else if (kind < 210) {
    op.kind = OpKind::ClearScreen;
  } else if (kind < 216) {
    op.kind = OpKind::SetScreenMode;
  } else if (kind < 232) {
    op.kind = OpKind::SetPrintRegion;
    switch (in.Byte() % 5) {
      case 0:
        op.a = op.b = 30;  // the end prompt's region
        break;
      case 1:
      case 2:
        op.a = 1, op.b = 29;
        break;
      default:
        op.a = Number(in, 1, 30);
        op.b = Number(in, 1, 30);
    }
  } else if (kind < 238) {
    op.kind = OpKind::RaiseError;
    const int codes[] = {console::SubscriptOutOfRange, console::IllegalFunctionCall, 0};
    const uint8_t pick = in.Byte() % 4;
    op.a = pick < 3 ? codes[pick] : Number(in, 1, 255);
  } else {
    op.kind = OpKind::InitialScreen;
  }
  return op;
}

// The op as a line of a failure report; long texts show their length and start.
inline std::string Describe(const Op& op) {
  const auto bytes = [](const std::string& text) {
    std::string shown = "len " + std::to_string(text.size()) + " \"";
    for (size_t i = 0; i < text.size() && i < 24; ++i) {
      const auto c = uint8_t(text[i]);
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += c >= 32 && c < 127 && c != '\\' && c != '"' ? std::string(1, char(c)) : hex;
    }
    return shown + (text.size() > 24 ? "...\"" : "\"");
  };
  const auto colour = [](std::optional<int> c) { return c ? std::to_string(*c) : "omitted"; };
  const std::string clear = op.clearErrorFirst ? "[clear error] " : "";
  const std::string end = op.lineEnd ? ", LineEnd" : ", NoLineEnd";
  switch (op.kind) {
    case OpKind::Locate:
      return clear + "Locate(" + std::to_string(op.a) + ", " + std::to_string(op.b) + ")";
    case OpKind::PrintText:
      if (op.fitsRow)
        return clear + "PrintText(room on the row " + (op.fitDelta < 0 ? "" : "+") +
               std::to_string(op.fitDelta) + " x '" + op.filler + "'" + end + ")";
      return clear + "PrintText(" + bytes(op.text) + end + ")";
    case OpKind::PrintFormatted: {
      std::string values;
      for (double v : op.values) {
        char number[40];
        std::snprintf(number, sizeof number, "%.17g", v);
        values += (values.empty() ? "" : ", ") + std::string(number);
      }
      return clear + "PrintFormatted(" + bytes(op.text) + ", {" + values + "}" + end + ")";
    }
    case OpKind::CopyPage:
      return clear + "CopyPage(" + std::to_string(op.a) + ", " + std::to_string(op.b) + ")";
    case OpKind::SetColor:
      return clear + "SetColor(" + colour(op.foreground) + ", " + colour(op.background) + ")";
    case OpKind::ClearScreen:
      return clear + "ClearScreen()";
    case OpKind::SetScreenMode:
      return clear + "SetScreenMode()";
    case OpKind::SetPrintRegion:
      return clear + "SetPrintRegion(" + std::to_string(op.a) + ", " + std::to_string(op.b) + ")";
    case OpKind::RaiseError:
      return clear + "RaiseError(" + std::to_string(op.a) + ")";
    case OpKind::InitialScreen:
      return clear + "CreateInitialScreen()";
  }
  return "?";
}

}  // namespace screen_fuzz
