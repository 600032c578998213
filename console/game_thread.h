// How the game thread ends: at a step boundary or in a Console wait once a
// stop is requested, by unwinding to the thread's entry.
#pragma once

namespace console {

struct GameThreadEnd {};

// Runs game until the game thread ends; catches GameThreadEnd.
void RunGameThread(void (*game)());

}  // namespace console
