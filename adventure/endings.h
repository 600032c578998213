// The four endings of the game: the three that place actions lead to, in green
// on black, and the time-out of the command entry, in the colours of play.
#pragma once

#include "adventure/message_screens.h"

// Shows the lines of an ending, waits for a key and ends the program.
[[noreturn]] void ShowEnding(ScreenLines lines);

[[noreturn]] void MonsterSlainEnding();
[[noreturn]] void RowHomeEnding();
[[noreturn]] void DevouredEnding();

// The ending for a time limit that ran out during the command entry.
[[noreturn]] void TimeOutEnding();
