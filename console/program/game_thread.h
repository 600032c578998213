// How the game thread ends: at a step boundary or in a Console wait once a
// stop is requested, by unwinding to the thread's entry.
#pragma once

#include <functional>

namespace console {

// The game thread's body: runs game until it ends, and then requests the
// stop, however it ended.
void RunGameThread(const std::function<void()>& game);

struct GameThreadEnd {};

// Ends the game thread from inside the Console: throws GameThreadEnd.
[[noreturn]] void EndGameThread();

}  // namespace console
