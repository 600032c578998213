// The game: one sequential procedure over the global state of game_state.h.
#pragma once

// Start-up, the introduction and the turn loop. Never returns.
[[noreturn]] void RunGame();
