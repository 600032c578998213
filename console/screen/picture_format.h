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

}  // namespace console
