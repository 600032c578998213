// LimitRate: at most n passes a second, catching up on a late pass of up to
// 16 ms and starting afresh after a longer gap, so a stall never bursts.
#include "console/pacer.h"

#include <cmath>
#include <cstdint>

#include "console/console.h"
#include "console/console_flags.h"
#include "console/time_source.h"
#include "console/waits.h"

namespace console {
namespace {

// Times in whole microseconds: P + period then adds up exactly, where
// fractional milliseconds would drift a hair past the clock's whole ones.
constexpr int64_t UsPerMs = 1000;
constexpr double LongestPeriodMs = 60'000;
constexpr int64_t CatchUpUs = 16 * UsPerMs;
constexpr int LongWaitMs = 10;  // waits this long sleep in steps
constexpr int SleepStepMs = 9;  // with a step boundary after each

int64_t previousUs = 0;  // P; game thread only

}  // namespace

void ResetPacer() { previousUs = 0; }

}  // namespace console

void LimitRate(double passesPerSecond) {
  using namespace console;
  if (ErrorPending()) return;
  if (!(passesPerSecond > 0) || 1000 / passesPerSecond > LongestPeriodMs) {
    RaiseError(5);
    return;
  }
  const int64_t period = std::llround(1000 * UsPerMs / passesPerSecond);
  for (;;) {
    const int64_t now = Time().NowMilliseconds() * UsPerMs;
    if (previousUs == 0 || now < previousUs) {
      previousUs = now;
      return;
    }
    const int64_t elapsed = now - previousUs;
    if (elapsed >= period) {
      previousUs = elapsed <= period + CatchUpUs ? previousUs + period : now;
      return;
    }
    // Whole milliseconds rounded up (so at least 1): a sleep that ended short
    // of P + period would make the next call find now < P and start afresh
    // at once, two passes in one period.
    const int wait = static_cast<int>((period - elapsed + UsPerMs - 1) / UsPerMs);
    if (wait >= LongWaitMs) {
      Time().Sleep(SleepStepMs);
      StepBoundary(ConsoleWaitStep);
      continue;
    }
    Time().Sleep(wait);
    previousUs += period;
    return;
  }
}
