#include "adventure/turn_screen.h"

#include <string>
#include <string_view>

#include "adventure/console_steps.h"
#include "adventure/game_state.h"
#include "adventure/places.h"

namespace {

// Spaces are printed as characters: on the freshly cleared screen they paint
// their cells in the background colour.
std::string Spaces(int count) { return std::string(count, ' '); }

// Whether the exit words of the current place name this direction.
bool ExitOpen(std::string_view word) {
  return RoomExits[CurrentPlace()].find(word) != std::string::npos;
}

void DrawBanner() {
  STEP(PrintText(Spaces(74), LineEnd));
  STEP(PrintText(Spaces(74), LineEnd));
  STEP(PrintText(Spaces(74), LineEnd));
  STEP(PrintText(Spaces(33) + "Morrowvane" + Spaces(17), LineEnd));
  STEP(PrintText(Spaces(74), LineEnd));
  STEP(PrintText(Spaces(33) + "Written by" + Spaces(31), LineEnd));
  STEP(PrintText(Spaces(74), LineEnd));
  STEP(PrintText(Spaces(32) + "Wendlecroft", LineEnd));
  STEP(PrintText("", LineEnd));
  STEP(PrintText(Spaces(29) + "Ten minutes. Good luck.", LineEnd));
  STEP(PrintText("", LineEnd));
}

// Rows 14 to 16: N, + and S in column 39, W in 37, E in 41. Row 15 fills all
// 80 columns, so its line end leads straight to row 16.
void DrawCompass() {
  // clang-format off
  STEP(PrintText(Spaces(38), NoLineEnd));
  if (COND(ExitOpen("NORTH"))) STEP(PrintText("N", LineEnd));
  else STEP(PrintText("", LineEnd));

  STEP(PrintText("*---------------------------------* ", NoLineEnd));
  if (COND(ExitOpen("WEST"))) STEP(PrintText("W", NoLineEnd));
  else STEP(PrintText(" ", NoLineEnd));
  STEP(PrintText(" + ", NoLineEnd));
  if (COND(ExitOpen("EAST"))) STEP(PrintText("E", NoLineEnd));
  else STEP(PrintText(" ", NoLineEnd));
  STEP(PrintText(" *------------------------------------*", LineEnd));

  STEP(PrintText(Spaces(38), NoLineEnd));
  if (COND(ExitOpen("SOUTH"))) STEP(PrintText("S", LineEnd));
  else STEP(PrintText("", LineEnd));
  // clang-format on
}

void DrawHint() {
  STEP(PrintText("", LineEnd));
  STEP(PrintText("If you are stuck just type HELP.", LineEnd));
  STEP(PrintText("", LineEnd));
}

}  // namespace

void DrawTurnScreen() {
  STEP(ClearScreen());
  STEP(PrintText("", LineEnd));
  STEP(PrintText("", LineEnd));
  DrawBanner();
  DrawCompass();
  DrawHint();
}

void DescribePlace() {
  const int place = CurrentPlace();
  if (!COND(place >= 1 && place <= PlaceCount)) return;
  for (std::string_view line : PlaceAt(place).description) STEP(PrintText(line, LineEnd));
}
