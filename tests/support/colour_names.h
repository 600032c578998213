// The 16 colours by the names console/console.h gives them, as the expected
// screens write them (tests/screens). The Python tests read the same names
// from that header (tests/support/colours.py); the numbers come from it here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

struct NamedColour {
  std::string_view name;
  int number;
};

#define MORROWVANE_COLOUR(name) \
  NamedColour { #name, console::name }
inline constexpr std::array ColourNames = {
    MORROWVANE_COLOUR(Black),     MORROWVANE_COLOUR(Blue),         MORROWVANE_COLOUR(Green),
    MORROWVANE_COLOUR(Cyan),      MORROWVANE_COLOUR(Red),          MORROWVANE_COLOUR(Magenta),
    MORROWVANE_COLOUR(Brown),     MORROWVANE_COLOUR(LightGrey),    MORROWVANE_COLOUR(DarkGrey),
    MORROWVANE_COLOUR(LightBlue), MORROWVANE_COLOUR(LightGreen),   MORROWVANE_COLOUR(LightCyan),
    MORROWVANE_COLOUR(LightRed),  MORROWVANE_COLOUR(LightMagenta), MORROWVANE_COLOUR(Yellow),
    MORROWVANE_COLOUR(White),
};
#undef MORROWVANE_COLOUR

// Each of the 16 numbers has one name.
constexpr bool EveryColourNamedOnce() {
  std::array<int, 16> named{};
  for (const NamedColour& colour : ColourNames) {
    if (colour.number < 0 || colour.number >= 16) return false;
    ++named[colour.number];
  }
  for (int count : named)
    if (count != 1) return false;
  return true;
}
static_assert(ColourNames.size() == 16 && EveryColourNamedOnce());

inline std::optional<int> ColourNumber(std::string_view name) {
  for (const NamedColour& colour : ColourNames)
    if (colour.name == name) return colour.number;
  return std::nullopt;
}

inline std::string ColourName(int number) {
  for (const NamedColour& colour : ColourNames)
    if (colour.number == number) return std::string(colour.name);
  return "colour " + std::to_string(number);
}
