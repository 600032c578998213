#include "adventure/moves.h"

#include <array>

#include "adventure/game_state.h"
#include "adventure/step.h"

namespace {

enum Direction { North, East, South, West };
constexpr int NoExit = 0;

// For each place 1 to 9 and each direction, the place the move leads to.
// Every passage can be used both ways, and the rows agree with RoomExits.
constexpr std::array<std::array<int, 4>, 9> MoveTable = {{
    // clang-format off
    // North   East    South   West
    {NoExit,  NoExit,  2,      NoExit},  // 1
    {1,       3,       4,      NoExit},  // 2
    {NoExit,  NoExit,  NoExit, 2},       // 3
    {2,       NoExit,  NoExit, 5},       // 4
    {NoExit,  4,       6,      NoExit},  // 5
    {5,       7,       NoExit, NoExit},  // 6
    {NoExit,  8,       NoExit, 6},       // 7
    {9,       NoExit,  NoExit, 7},       // 8
    {NoExit,  NoExit,  8,      NoExit},  // 9
    // clang-format on
}};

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
