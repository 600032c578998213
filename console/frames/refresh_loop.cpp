// The refresh thread: a pass every few milliseconds, a frame step every few
// passes, in which the display makes a frame (display.cpp's RefreshPass).
#include "console/frames/refresh_loop.h"

#include <chrono>
#include <thread>

#include "console/events/console_flags.h"
#include "console/events/time_source.h"
#include "console/frames/display.h"
#include "console/time/timing.h"

namespace console {

// Real sleeps, not the time source's: this loop is the real refresh thread,
// and a headless run makes the same passes in its own virtual time. The
// sleeps run to fixed deadlines so each sleep's overshoot does not add up:
// a pass every 32 ms keeps a waiting Display under 35 ms. In manual display
// only Display makes frames, so the loop sleeps until the mode changes or a
// stop comes, rather than waking 125 times a second for nothing.
void RefreshLoop() {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  Clock::time_point next = Clock::now();
  for (unsigned pass = 1; !StopRequested(); ++pass) {
    if (CurrentDisplayMode() == DisplayMode::Manual) {
      Time().Await([] { return CurrentDisplayMode() != DisplayMode::Manual; });
      if (StopRequested()) break;
      // Take the rhythm up where it would stand had the thread stayed awake,
      // so the first frame step after AutoDisplay comes when it always did,
      // not a whole frame step later.
      const auto slept = (Clock::now() - next) / milliseconds(RefreshPassMs);
      next += slept * milliseconds(RefreshPassMs);
      pass += static_cast<unsigned>(slept);
    }
    next += milliseconds(RefreshFirstSleepMs);
    std::this_thread::sleep_until(next);
    next += milliseconds(RefreshSecondSleepMs);
    std::this_thread::sleep_until(next);
    // Fell a whole pass behind (the machine was busy): start afresh, no burst.
    if (Clock::now() - next > milliseconds(RefreshPassMs)) next = Clock::now();
    if (pass % PassesPerFrameStep == 0) RefreshPass();
  }
}

}  // namespace console
