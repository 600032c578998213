#include "adventure/turn_screen.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "adventure/game_state.h"
#include "adventure/step.h"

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

using Lines = std::span<const std::string_view>;

constexpr std::string_view Place1[] = {
    "The sky is growing black. As the sun is blanketed over by a dark",
    "force. You feel sick to your stomach. Knowing that your time here",
    "will be longer then wished."};
constexpr std::string_view Place2[] = {"You are standing on the rocky surface of the island."};
constexpr std::string_view Place3[] = {
    "A faint stench of rotten fish fills the air. A chill runs down", "your spine."};
constexpr std::string_view Place4[] = {
    "A few old tree's scatter the landscape. A growl sounding like",
    "a bear comes from the darkness."};
constexpr std::string_view Place5[] = {
    "You are standing now on the firm soul that was put here by someone",
    "hoping to grow a garden of sorts. The tree's around you start moving",
    "amd swaying. Like they are alive."};
constexpr std::string_view Place6[] = {
    "You've heard of stories about this place. You've heard of a creature",
    "that use to lure fools to their fate. Looks like I am one of those fools."};
constexpr std::string_view Place7[] = {
    "You've made your way towards a small gathering of tree's. You hear",
    "someone or something breathing a few feet away from you."};
constexpr std::string_view Place8[] = {
    "In a small clearing, you see the monster. It hasn't spotted you yet",
    "as it's drawing in the soil. How strange, yet simple minded being."};
constexpr std::string_view Place9[] = {
    "You are standing at the shore of the island. You see that strangly",
    "enough, your boat has returned?"};

// The descriptions of places 1 to 9, in order.
constexpr std::array<Lines, 9> PlaceDescriptions = {Place1, Place2, Place3, Place4, Place5,
                                                    Place6, Place7, Place8, Place9};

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
  if (!COND(place >= 1 && place <= 9)) return;
  for (std::string_view line : PlaceDescriptions[place - 1]) STEP(PrintText(line, LineEnd));
}
