// The three endings that room actions lead to, in green on black.
#pragma once

#include "adventure/message_screens.h"

// Shows the lines of an ending, waits for a key and ends the program.
[[noreturn]] void ShowEnding(ScreenLines lines);

[[noreturn]] void MonsterSlainEnding();
[[noreturn]] void RowHomeEnding();
[[noreturn]] void DevouredEnding();
