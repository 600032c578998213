// LimitRate: at most n passes a second, catching up on a late pass of up to
// 16 ms and starting afresh after a longer gap, so a stall never bursts. The
// wait is one sleep to the pass's time, then a step boundary: the game thread
// wakes once a pass, and a stop or a pause ends the sleep early, so it acts at
// once. The sleep is a poll with a time-out, not a timed wait, so that a
// sped-up clock speeds it up too.
#include "console/time/timing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/events/game_thread.h"
#include "console/events/time_source.h"

namespace console {
namespace {

// Times in whole microseconds: P + period then adds up exactly, where
// fractional milliseconds would drift a hair past the clock's whole ones.
constexpr int64_t UsPerMs = 1000;
constexpr int64_t CatchUpUs = CatchUpMs * UsPerMs;

struct Pacer {
  int64_t previousUs = 0;  // P; game thread only
} pacer;

}  // namespace

void ResetPacer() { pacer.previousUs = 0; }

void LimitRate(double passesPerSecond) {
  if (ErrorPending()) return;
  if (!(passesPerSecond > 0) || 1000 / passesPerSecond > LongestPeriodMs) {
    RaiseError(IllegalFunctionCall);
    return;
  }
  const int64_t period = std::llround(1000 * UsPerMs / passesPerSecond);
  for (;;) {
    const int64_t now = Time().NowMilliseconds() * UsPerMs;
    if (pacer.previousUs == 0 || now < pacer.previousUs) {
      pacer.previousUs = now;
      return;
    }
    const int64_t elapsed = now - pacer.previousUs;
    if (elapsed >= period) {
      pacer.previousUs = elapsed <= period + CatchUpUs ? pacer.previousUs + period : now;
      return;
    }
    // Whole milliseconds rounded up (so at least 1): a sleep that ended short
    // of P + period would make the next call find now < P and start afresh
    // at once, two passes in one period. After the sleep the pass is due, so
    // the next look returns: with P + period, or afresh after a pause.
    const int wait = static_cast<int>((period - elapsed + UsPerMs - 1) / UsPerMs);
    Time().Sleep(std::min(wait, LongestSleepMs));
    StepBoundary(ConsoleWaitStep);
  }
}

}  // namespace console
