#include "adventure/game_state.h"

#include <cmath>

#include "adventure/console_names.h"

float CurrentRoom = 1;
float HasFlashlight = 1;
float TimeLimitMinutes = 10;
float TimeLimitExtraSeconds = 0;
float TimeLimitSeconds = 600;
double Deadline = 0;
RoomExitTable RoomExits;
std::string CommandLine;

std::string& RoomExitTable::operator[](int place) {
  if (place < 1 || place > static_cast<int>(entries_.size())) {
    RaiseError(console::SubscriptOutOfRange);
    outOfRange_.clear();
    return outOfRange_;
  }
  return entries_[place - 1];
}

void ResetGameState() {
  CurrentRoom = 1;
  HasFlashlight = 1;
  TimeLimitMinutes = 10;
  TimeLimitExtraSeconds = 0;
  TimeLimitSeconds = 600;
  Deadline = 0;
  for (int place = 1; place <= 9; ++place) RoomExits[place].clear();
  CommandLine.clear();
}

int CurrentPlace() { return static_cast<int>(std::lrint(CurrentRoom)); }
