// The clock base: the local time of day and the process clock, recorded
// together once, from which ClockSeconds and RunClockSeconds follow.
#pragma once

namespace console {

// At start-up: records the base, the time of day to the millisecond, at once
// (the wall clock is read to the nanosecond beside the process clock).
void StartClock();

// Records timeOfDaySeconds (seconds after local midnight, milliseconds kept)
// as the time of day at the current process clock; for tests and headless runs.
void SetClockBase(double timeOfDaySeconds);

}  // namespace console
