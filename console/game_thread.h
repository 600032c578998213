// How the game thread ends: at a step boundary or in a Console wait once a
// stop is requested, by unwinding to the thread's entry.
#pragma once

#include <functional>

namespace console {

struct GameThreadEnd {};

// Runs game until the game thread ends; catches GameThreadEnd. However the
// game ends, the stop is requested afterwards, so the process goes too.
void RunGameThread(const std::function<void()>& game);

// Ends the game thread from inside the Console: throws GameThreadEnd.
[[noreturn]] void EndGameThread();

}  // namespace console
