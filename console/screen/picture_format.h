// Numbers through a picture: literal characters stay as they are, and each
// field of '#' places with an optional point and decimal places ("###",
// "##.###", ".##") shows the next value, right-aligned and rounded.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace console {

// The picture applied to the values in order. When the values run out,
// the text stops before the next field; when the picture ends with values
// left, it starts again from its beginning. Nothing (nullopt) for a picture
// without a field or for no values.
std::optional<std::string> FormatPicture(std::string_view picture, std::span<const double> values);

// One field: places before the point (one of them given up to a "-"),
// decimals after it, and whether the point is shown. A value that does not
// fit widens the field behind a "%".
std::string FormatField(double value, int places, int decimals, bool point);

// A non-negative number rounded to a fixed count of decimals.
struct FixedDecimal {
  std::string integer;   // no leading zeros; empty for 0
  std::string fraction;  // exactly the requested decimals
  bool operator==(const FixedDecimal&) const = default;
};

// A field's magnitude (finite, not negative) rounded half away from zero on
// its 17-significant-digit decimal form. Exact integer arithmetic where it
// reaches (the countdown, on every pass), else RoundThroughText: the
// C library's "%.16e" text, which the tests hold the fast way to.
FixedDecimal RoundToDecimals(double magnitude, int decimals);
FixedDecimal RoundThroughText(double magnitude, int decimals);

}  // namespace console
