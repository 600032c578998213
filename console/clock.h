// The clock base: the local time of day and the process clock, recorded
// together once, from which ClockSeconds and RunClockSeconds follow.
#pragma once

#include "console/window_seam.h"  // StartClock: the base, to the millisecond, at start-up

namespace console {

// Records timeOfDaySeconds (seconds after local midnight, milliseconds kept)
// as the time of day at the current process clock; for tests and headless runs.
void SetClockBase(double timeOfDaySeconds);

}  // namespace console
