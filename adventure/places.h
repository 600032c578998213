// The island: every place of the game in one table, with its description,
// the exit words its compass reads and where each of its moves leads. A new
// place is one more row here (and its expected screens in tests/screens).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>

enum Direction { North, East, South, West };
inline constexpr int NoExit = 0;

// A place's description, printed one line each: up to eight lines, so that
// the prompt below it stays above the bottom row.
class Description {
 public:
  constexpr Description(std::convertible_to<std::string_view> auto... lines)
      : lines_{std::string_view(lines)...}, count_(sizeof...(lines)) {}

  constexpr const std::string_view* begin() const { return lines_.data(); }
  constexpr const std::string_view* end() const { return lines_.data() + count_; }

 private:
  std::array<std::string_view, 8> lines_;
  std::size_t count_;
};

struct Place {
  Description description;
  std::string_view exits;    // start-up copies them into RoomExits
  std::array<int, 4> moves;  // by Direction: the place a move leads to, or NoExit
};

// Place 1 is the table's first row. Every passage can be used both ways, and
// each row's exit words name exactly the directions its moves lead somewhere.
inline constexpr Place Places[] = {
    // clang-format off
    {.description = {"The sky is growing black. As the sun is blanketed over by a dark",
                     "force. You feel sick to your stomach. Knowing that your time here",
                     "will be longer then wished."},
     .exits = "SOUTH",
     .moves = {NoExit, NoExit, 2, NoExit}},
    {.description = {"You are standing on the rocky surface of the island."},
     .exits = "NORTH, SOUTH, OR EAST",
     .moves = {1, 3, 4, NoExit}},
    {.description = {"A faint stench of rotten fish fills the air. A chill runs down",
                     "your spine."},
     .exits = "WEST",
     .moves = {NoExit, NoExit, NoExit, 2}},
    {.description = {"A few old tree's scatter the landscape. A growl sounding like",
                     "a bear comes from the darkness."},
     .exits = "NORTH OR WEST",
     .moves = {2, NoExit, NoExit, 5}},
    {.description = {"You are standing now on the firm soul that was put here by someone",
                     "hoping to grow a garden of sorts. The tree's around you start moving",
                     "amd swaying. Like they are alive."},
     .exits = "EAST OR SOUTH",
     .moves = {NoExit, 4, 6, NoExit}},
    {.description = {"You've heard of stories about this place. You've heard of a creature",
                     "that use to lure fools to their fate. Looks like I am one of those fools."},
     .exits = "NORTH OR EAST",
     .moves = {5, 7, NoExit, NoExit}},
    {.description = {"You've made your way towards a small gathering of tree's. You hear",
                     "someone or something breathing a few feet away from you."},
     .exits = "WEST OR EAST",
     .moves = {NoExit, 8, NoExit, 6}},
    {.description = {"In a small clearing, you see the monster. It hasn't spotted you yet",
                     "as it's drawing in the soil. How strange, yet simple minded being."},
     .exits = "NORTH OR WEST",
     .moves = {9, NoExit, NoExit, 7}},
    {.description = {"You are standing at the shore of the island. You see that strangly",
                     "enough, your boat has returned?"},
     .exits = "SOUTH",
     .moves = {NoExit, NoExit, 8, NoExit}},
    // clang-format on
};

inline constexpr int PlaceCount = static_cast<int>(std::size(Places));

// The row of a place numbered from 1.
constexpr const Place& PlaceAt(int place) { return Places[place - 1]; }
