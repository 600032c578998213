/*
 * EndGameThread's throw unwinds the game to RunGameThread's catch, so either ending reaches
 * RequestStop.
 */
#include "console/program/game_thread.h"

#include "console/program/console_flags.h"

namespace console {

void RunGameThread(const std::function<void()>& game) {
  try {
    game();
  } catch (const GameThreadEnd&) {
  }
  RequestStop();
}

void EndGameThread() { throw GameThreadEnd{}; }

}  // namespace console
