#include "console/events/game_thread.h"

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/events/time_source.h"

namespace console {

void RunGameThread(const std::function<void()>& game) {
  try {
    game();
  } catch (const GameThreadEnd&) {
  }
  RequestStop();
}

void EndGameThread() { throw GameThreadEnd{}; }

void WaitPassingBoundaries(const std::function<bool()>& done) {
  for (;;) {
    Time().Await([&] { return done() || EventPending(); });
    StepBoundary(ConsoleWaitStep);
    if (done()) return;
  }
}

}  // namespace console
