#include "console/screen/picture_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace console {
namespace {

constexpr int SignificantDigits = 17;
constexpr char OverflowMark = '%';

// Adds one unit in the last place; returns false when the carry runs out of digits.
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return true;
    }
    *it = '0';
  }
  return false;
}

using Wide = unsigned __int128;

constexpr Wide PowerOfTen(int exponent) {
  Wide power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

std::string DigitsOf(uint64_t number, size_t width = 0) {
  char text[24];
  size_t length = 0;
  for (; number != 0; number /= 10) text[length++] = char('0' + number % 10);
  while (length < width) text[length++] = '0';
  return std::string(std::reverse_iterator(text + length), std::reverse_iterator(text));
}

// The fast form of RoundToDecimals below, in exact integer arithmetic, where
// that reaches (1e-5 <= magnitude < 2^53, up to 18 decimals: every countdown
// but the last hundred-thousandth of a second). It takes the same two steps:
// the exact binary value to 17 significant digits, to nearest with ties to
// even as the C library's "%.16e" does, then half up at the decimals.
std::optional<FixedDecimal> RoundExactly(double magnitude, int decimals) {
  if (!(magnitude >= 1e-5 && magnitude < 9007199254740992.0) || decimals > 18) return std::nullopt;
  int binaryExponent = 0;
  const double fraction = std::frexp(magnitude, &binaryExponent);
  const uint64_t mantissa = uint64_t(std::ldexp(fraction, 53));
  const int shift = 53 - binaryExponent;  // magnitude = mantissa / 2^shift, shift 0 to 70
  // pointAt: the digits before the point, the smallest p with magnitude < 10^p (-4 to 16).
  const auto below = [&](int p) {
    return p >= 0 ? Wide(mantissa) < (PowerOfTen(p) << shift)
                  : Wide(mantissa) * PowerOfTen(-p) < (Wide(1) << shift);
  };
  int pointAt = int(std::floor(std::log10(magnitude))) + 1;
  while (!below(pointAt)) ++pointAt;
  while (below(pointAt - 1)) --pointAt;

  const Wide scaled = Wide(mantissa) * PowerOfTen(SignificantDigits - pointAt);
  Wide digits = scaled >> shift;
  if (shift > 0) {
    const Wide rest = scaled & ((Wide(1) << shift) - 1), half = Wide(1) << (shift - 1);
    if (rest > half || (rest == half && (digits & 1))) ++digits;
  }
  if (digits == PowerOfTen(SignificantDigits)) digits /= 10, ++pointAt;

  const int keep = pointAt + decimals;  // digits left of the rounding position
  Wide units = 0;                       // the result in units of the last decimal
  if (keep >= SignificantDigits) {
    units = digits * PowerOfTen(keep - SignificantDigits);
  } else if (keep >= 0) {
    units = digits / PowerOfTen(SignificantDigits - keep);
    if (digits / PowerOfTen(SignificantDigits - 1 - keep) % 10 >= 5) ++units;
  }
  const Wide unit = PowerOfTen(decimals);
  return FixedDecimal{DigitsOf(uint64_t(units / unit)), DigitsOf(uint64_t(units % unit), decimals)};
}

// Rounds half away from zero on the 17-significant-digit decimal form, so a
// value such as 59.9996f (59.99959945...) shows as 60.000, as its printed
// form suggests, rather than by its exact binary value.
}  // namespace

FixedDecimal RoundToDecimals(double magnitude, int decimals) {
  if (const auto fixed = RoundExactly(magnitude, decimals)) return *fixed;
  if (magnitude == 0) return {"", std::string(decimals, '0')};
  return RoundThroughText(magnitude, decimals);
}

FixedDecimal RoundThroughText(double magnitude, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", SignificantDigits - 1, magnitude);
  std::string digits = text[0] + std::string(text + 2, SignificantDigits - 1);
  int pointAt = int(std::strtol(text + SignificantDigits + 2, nullptr, 10)) + 1;

  const long keep = long(pointAt) + decimals;  // digits left of the rounding position
  if (keep < 0) return {"", std::string(decimals, '0')};
  if (keep >= SignificantDigits) {
    digits.append(size_t(keep) - SignificantDigits, '0');
  } else {
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp && !IncrementDigits(digits)) {
      digits.insert(digits.begin(), '1');
      ++pointAt;
    }
  }

  FixedDecimal result;
  if (pointAt > 0) {
    result.integer = digits.substr(0, pointAt);
    result.fraction = digits.substr(pointAt);
  } else {
    result.fraction = std::string(-pointAt, '0') + digits;
  }
  result.integer.erase(0, result.integer.find_first_not_of('0'));
  return result;
}

namespace {

// Infinities and NaN have no digits to place: they show in the overflow form.
std::string FormatNonFinite(double value) {
  if (std::isnan(value)) return std::string(1, OverflowMark) + "NAN";
  return std::string(1, OverflowMark) + (value < 0 ? "-INF" : "INF");
}

struct Field {
  int places = 0;
  int decimals = 0;
  bool point = false;
  size_t length = 0;  // characters of the picture it covers
};

// The field starting at picture[at], if one does: '#'s, or a point followed by '#'.
std::optional<Field> FieldAt(std::string_view picture, size_t at) {
  auto hashesFrom = [&](size_t from) {
    size_t end = from;
    while (end < picture.size() && picture[end] == '#') ++end;
    return int(end - from);
  };
  Field field;
  field.places = hashesFrom(at);
  size_t next = at + field.places;
  if (next < picture.size() && picture[next] == '.') {
    field.decimals = hashesFrom(next + 1);
    field.point = field.places > 0 || field.decimals > 0;
  }
  if (!field.point && field.places == 0) return std::nullopt;
  field.length = size_t(field.places) + field.point + field.decimals;
  return field;
}

bool HasField(std::string_view picture) {
  for (size_t at = 0; at < picture.size(); ++at)
    if (FieldAt(picture, at)) return true;
  return false;
}

}  // namespace

std::string FormatField(double value, int places, int decimals, bool point) {
  if (!std::isfinite(value)) return FormatNonFinite(value);
  const FixedDecimal fixed = RoundToDecimals(std::fabs(value), decimals);
  const bool roundsToZero =
      fixed.integer.empty() && fixed.fraction.find_first_not_of('0') == std::string::npos;
  // A value that rounds to zero shows no sign: -0.0001 is "0.000", not "-0.000".
  const bool negative = value < 0 && !roundsToZero;
  const std::string fraction = point ? "." + fixed.fraction : "";
  const std::string sign = negative ? "-" : "";

  const int free = places - int(negative) - int(fixed.integer.size());
  if (free < 0) return OverflowMark + sign + fixed.integer + fraction;
  const bool leadingZero = fixed.integer.empty() && free > 0;
  return std::string(free - leadingZero, ' ') + sign + (leadingZero ? "0" : "") + fixed.integer +
         fraction;
}

std::optional<std::string> FormatPicture(std::string_view picture, std::span<const double> values) {
  if (values.empty() || !HasField(picture)) return std::nullopt;
  std::string text;
  size_t next = 0;
  do {
    for (size_t at = 0; at < picture.size();) {
      const std::optional<Field> field = FieldAt(picture, at);
      if (!field) {
        text += picture[at++];
        continue;
      }
      if (next == values.size()) return text;
      text += FormatField(values[next++], field->places, field->decimals, field->point);
      at += field->length;
    }
  } while (next < values.size());
  return text;
}

}  // namespace console
