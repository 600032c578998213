// How the game thread ends: at a step boundary or in a Console wait once a
// stop is requested, by unwinding to the thread's entry.
#pragma once

#include "console/window_seam.h"  // RunGameThread: runs the game, then requests the stop

namespace console {

struct GameThreadEnd {};

// Ends the game thread from inside the Console: throws GameThreadEnd.
[[noreturn]] void EndGameThread();

}  // namespace console
