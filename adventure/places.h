// The island: every place of the game in one table, with its description,
// the exit words its compass reads and where each direction leads. A new
// place is one more row here (and its expected screens in tests/screens).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>

enum Direction { North, East, South, West };
inline constexpr int DirectionCount = West + 1;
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

// The place each direction leads to, NoExit where it leads nowhere. Rows
// write it with designators (.north = 1), so each number names its direction.
struct LeadsTo {
  int north = NoExit, east = NoExit, south = NoExit, west = NoExit;

  constexpr int operator[](Direction direction) const {
    switch (direction) {
      case North:
        return north;
      case East:
        return east;
      case South:
        return south;
      case West:
        return west;
    }
    return NoExit;
  }
};

struct Place {
  Description description;
  std::string_view exits;  // start-up copies them into RoomExits
  LeadsTo leadsTo;
};

// Place 1 is the table's first row.
inline constexpr Place Places[] = {
    // clang-format off
    {.description = {"The sky is growing black. As the sun is blanketed over by a dark",
                     "force. You feel sick to your stomach. Knowing that your time here",
                     "will be longer then wished."},
     .exits = "SOUTH",
     .leadsTo = {.south = 2}},
    {.description = {"You are standing on the rocky surface of the island."},
     .exits = "NORTH, SOUTH, OR EAST",
     .leadsTo = {.north = 1, .east = 3, .south = 4}},
    {.description = {"A faint stench of rotten fish fills the air. A chill runs down",
                     "your spine."},
     .exits = "WEST",
     .leadsTo = {.west = 2}},
    {.description = {"A few old tree's scatter the landscape. A growl sounding like",
                     "a bear comes from the darkness."},
     .exits = "NORTH OR WEST",
     .leadsTo = {.north = 2, .west = 5}},
    {.description = {"You are standing now on the firm soul that was put here by someone",
                     "hoping to grow a garden of sorts. The tree's around you start moving",
                     "amd swaying. Like they are alive."},
     .exits = "EAST OR SOUTH",
     .leadsTo = {.east = 4, .south = 6}},
    {.description = {"You've heard of stories about this place. You've heard of a creature",
                     "that use to lure fools to their fate. Looks like I am one of those fools."},
     .exits = "NORTH OR EAST",
     .leadsTo = {.north = 5, .east = 7}},
    {.description = {"You've made your way towards a small gathering of tree's. You hear",
                     "someone or something breathing a few feet away from you."},
     .exits = "WEST OR EAST",
     .leadsTo = {.east = 8, .west = 6}},
    {.description = {"In a small clearing, you see the monster. It hasn't spotted you yet",
                     "as it's drawing in the soil. How strange, yet simple minded being."},
     .exits = "NORTH OR WEST",
     .leadsTo = {.north = 9, .west = 7}},
    {.description = {"You are standing at the shore of the island. You see that strangly",
                     "enough, your boat has returned?"},
     .exits = "SOUTH",
     .leadsTo = {.south = 8}},
    // clang-format on
};

inline constexpr int PlaceCount = static_cast<int>(std::size(Places));

// The places with actions of their own.
inline constexpr int MonsterClearing = 8, Shore = 9;

// The row of a place numbered from 1.
constexpr const Place& PlaceAt(int place) { return Places[place - 1]; }

// The words exit words name directions by, in Direction's order.
inline constexpr std::string_view DirectionWords[DirectionCount] = {"NORTH", "EAST", "SOUTH",
                                                                    "WEST"};

// A place's moves by Direction.
constexpr std::array<int, DirectionCount> MovesOf(const Place& place) {
  return {place.leadsTo[North], place.leadsTo[East], place.leadsTo[South], place.leadsTo[West]};
}

// The exit words name exactly the directions that lead somewhere, and each
// leads to a place of the table.
constexpr bool ExitsMatchWhereTheyLead() {
  for (const Place& place : Places)
    for (int d = North; d <= West; ++d) {
      const int to = place.leadsTo[static_cast<Direction>(d)];
      const bool named = place.exits.find(DirectionWords[d]) != std::string_view::npos;
      if (named != (to != NoExit) || to < NoExit || to > std::ssize(Places)) return false;
    }
  return true;
}
static_assert(ExitsMatchWhereTheyLead());

// Every passage can be used both ways: the way back is the opposite direction.
constexpr bool PassagesGoBothWays() {
  for (int from = 1; from <= std::ssize(Places); ++from)
    for (int d = North; d <= West; ++d) {
      const int to = Places[from - 1].leadsTo[static_cast<Direction>(d)];
      const auto back = static_cast<Direction>((d + 2) % DirectionCount);
      if (to != NoExit && Places[to - 1].leadsTo[back] != from) return false;
    }
  return true;
}
static_assert(PassagesGoBothWays());
