/*
 * Carries the game thread from its start to the stop request, with GameThreadEnd unwinding from
 * deep inside a wait to the entry.
 */
#include "console/events/game_thread.h"

#include <atomic>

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

namespace {
std::atomic<void (*)()> waitStart{nullptr};
}  // namespace

void SetWaitStart(void (*start)()) { waitStart.store(start, std::memory_order_release); }

void WaitPassingBoundaries(const std::function<bool()>& done) {
  if (auto start = waitStart.load(std::memory_order_acquire)) start();
  for (;;) {
    // A pause or an error must end this sleep too, since Await by itself returns only for done()
    // or a stop.
    Time().Await([&] { return done() || EventPending(); });
    StepBoundary(ConsoleWaitStep);
    if (done()) return;
  }
}

}  // namespace console
