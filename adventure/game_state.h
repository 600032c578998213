// The game's whole state: global variables that every routine of the game
// reads and writes in place. Numbers are 32-bit floats that only ever hold
// whole numbers; Deadline alone is a 64-bit clock reading.
#pragma once

#include <array>
#include <string>

#include "adventure/places.h"

// The exit words of each place, indexed from 1; another index raises error 9
// ("Subscript out of range") and reaches a scratch entry instead.
class ExitWordTable {
 public:
  std::string& operator[](int place);

 private:
  std::array<std::string, PlaceCount> entries_;
  std::string outOfRange_;
};

extern float CurrentRoom;            // the place the player is in, from 1; only moves change it
extern float HasFlashlight;          // 1 while the player carries the flashlight (always)
extern float TimeLimitMinutes;       // minutes part of the time limit
extern float TimeLimitExtraSeconds;  // seconds part of the time limit
extern float TimeLimitSeconds;       // the whole limit, set once at start-up
extern double Deadline;              // run-clock reading at which the time is up
extern ExitWordTable RoomExits;      // exit words per place; the compass reads them
extern std::string CommandLine;      // the last command typed, normalised in place

// Puts every variable as it is before the first step (RoomExits empty until
// start-up fills it). It runs once before main, and again in tests that run
// the game more than once.
void ResetGameState();

// CurrentRoom as an index: floats convert to integers rounding to nearest, ties to even.
int CurrentPlace();
