#include "adventure/game_state.h"

#include <cmath>

#include "adventure/console_steps.h"

// Their values before the first step are set in one place, ResetGameState.
float CurrentRoom;
float HasFlashlight;
float TimeLimitMinutes;
float TimeLimitExtraSeconds;
float TimeLimitSeconds;
double Deadline;
ExitWordTable RoomExits;
std::string CommandLine;

std::string& ExitWordTable::operator[](int place) {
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
  // The limit is the game's to set, at start-up (RunGame); none until then.
  TimeLimitMinutes = 0;
  TimeLimitExtraSeconds = 0;
  TimeLimitSeconds = 0;
  Deadline = 0;
  for (int place = 1; place <= PlaceCount; ++place) RoomExits[place].clear();
  CommandLine.clear();
}

namespace {
// Defined after the variables above, so it runs once they are constructed.
[[maybe_unused]] const bool StartValuesSet = (ResetGameState(), true);
}  // namespace

int CurrentPlace() { return static_cast<int>(std::lrint(CurrentRoom)); }
