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

constexpr double LongestPeriodMs = 60'000;
constexpr int CatchUpMs = 16;
constexpr int LongWaitMs = 10;  // waits this long sleep in steps
constexpr int SleepStepMs = 9;  // with a step boundary after each

double previousMs = 0;  // P; game thread only

}  // namespace

void ResetPacer() { previousMs = 0; }

}  // namespace console

void LimitRate(double passesPerSecond) {
  using namespace console;
  if (ErrorPending()) return;
  if (!(passesPerSecond > 0) || 1000 / passesPerSecond > LongestPeriodMs) {
    RaiseError(5);
    return;
  }
  const double period = 1000 / passesPerSecond;
  for (;;) {
    const auto now = static_cast<double>(Time().NowMilliseconds());
    if (previousMs == 0 || now < previousMs) {
      previousMs = now;
      return;
    }
    const double elapsed = now - previousMs;
    if (elapsed >= period) {
      previousMs = elapsed <= period + CatchUpMs ? previousMs + period : now;
      return;
    }
    // Rounded up: a sleep that ended short of P + period would make the next
    // call find now < P and start afresh at once, two passes in one period.
    const int wait = static_cast<int>(std::ceil(period - elapsed));
    if (wait >= LongWaitMs) {
      Time().Sleep(SleepStepMs);
      StepBoundary(ConsoleWaitStep);
      continue;
    }
    Time().Sleep(wait);
    previousMs += period;
    return;
  }
}
