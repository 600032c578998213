// The island: every place of the game in one table, with its description,
// the exit words its compass reads and where each exit leads; its moves are
// read off those. A new place is one more row here (and its expected screens
// in tests/screens).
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
  std::string_view exits;      // start-up copies them into RoomExits
  std::array<int, 4> leadsTo;  // the place each direction of exits leads to, in their order
};

// Place 1 is the table's first row. Every passage can be used both ways.
inline constexpr Place Places[] = {
    // clang-format off
    {.description = {"The sky is growing black. As the sun is blanketed over by a dark",
                     "force. You feel sick to your stomach. Knowing that your time here",
                     "will be longer then wished."},
     .exits = "SOUTH",
     .leadsTo = {2}},
    {.description = {"You are standing on the rocky surface of the island."},
     .exits = "NORTH, SOUTH, OR EAST",
     .leadsTo = {1, 4, 3}},
    {.description = {"A faint stench of rotten fish fills the air. A chill runs down",
                     "your spine."},
     .exits = "WEST",
     .leadsTo = {2}},
    {.description = {"A few old tree's scatter the landscape. A growl sounding like",
                     "a bear comes from the darkness."},
     .exits = "NORTH OR WEST",
     .leadsTo = {2, 5}},
    {.description = {"You are standing now on the firm soul that was put here by someone",
                     "hoping to grow a garden of sorts. The tree's around you start moving",
                     "amd swaying. Like they are alive."},
     .exits = "EAST OR SOUTH",
     .leadsTo = {4, 6}},
    {.description = {"You've heard of stories about this place. You've heard of a creature",
                     "that use to lure fools to their fate. Looks like I am one of those fools."},
     .exits = "NORTH OR EAST",
     .leadsTo = {5, 7}},
    {.description = {"You've made your way towards a small gathering of tree's. You hear",
                     "someone or something breathing a few feet away from you."},
     .exits = "WEST OR EAST",
     .leadsTo = {6, 8}},
    {.description = {"In a small clearing, you see the monster. It hasn't spotted you yet",
                     "as it's drawing in the soil. How strange, yet simple minded being."},
     .exits = "NORTH OR WEST",
     .leadsTo = {9, 7}},
    {.description = {"You are standing at the shore of the island. You see that strangly",
                     "enough, your boat has returned?"},
     .exits = "SOUTH",
     .leadsTo = {8}},
    // clang-format on
};

inline constexpr int PlaceCount = static_cast<int>(std::size(Places));

// The places with actions of their own.
inline constexpr int MonsterClearing = 8, Shore = 9;

// The row of a place numbered from 1.
constexpr const Place& PlaceAt(int place) { return Places[place - 1]; }

// The words exit words name directions by, in Direction's order.
inline constexpr std::string_view DirectionWords[] = {"NORTH", "EAST", "SOUTH", "WEST"};

// A place's moves by Direction: the n-th direction its exit words name leads
// to leadsTo[n]; a direction they do not name has NoExit.
constexpr std::array<int, 4> MovesOf(const Place& place) {
  std::array<int, 4> moves{NoExit, NoExit, NoExit, NoExit};
  std::size_t at = 0, named = 0;
  for (;;) {
    std::size_t first = std::string_view::npos;
    int direction = North;
    for (int d = North; d <= West; ++d) {
      const std::size_t found = place.exits.find(DirectionWords[d], at);
      if (found < first) first = found, direction = d;
    }
    if (first == std::string_view::npos) return moves;
    moves[direction] = place.leadsTo[named++];
    at = first + DirectionWords[direction].size();
  }
}

// Each row names as many directions as it has places to lead to.
constexpr bool ExitsMatchWhereTheyLead() {
  for (const Place& place : Places) {
    int moves = 0, leads = 0;
    for (int to : MovesOf(place)) moves += to != NoExit;
    for (int to : place.leadsTo) leads += to != NoExit;
    if (moves != leads) return false;
  }
  return true;
}
static_assert(ExitsMatchWhereTheyLead());
