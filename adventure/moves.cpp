#include "adventure/moves.h"

#include <array>

#include "adventure/console_steps.h"
#include "adventure/game_state.h"
#include "adventure/places.h"

namespace {

// For each place and each direction, the place the move leads to: the moves
// read off the table of places, laid out as one grid.
constexpr std::array<std::array<int, DirectionCount>, PlaceCount> MoveTable = [] {
  std::array<std::array<int, DirectionCount>, PlaceCount> table{};
  for (int place = 1; place <= PlaceCount; ++place) table[place - 1] = MovesOf(PlaceAt(place));
  return table;
}();

// One command moves by exactly one cell; a move with no exit changes nothing.
void Move(Direction direction) {
  int destination = NoExit;
  STEP(destination = MoveTable[CurrentPlace() - 1][direction]);
  if (COND(destination != NoExit)) STEP(CurrentRoom = static_cast<float>(destination));
}

}  // namespace

void MoveNorth() { Move(North); }
void MoveEast() { Move(East); }
void MoveSouth() { Move(South); }
void MoveWest() { Move(West); }
