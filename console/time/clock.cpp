#include "console/time/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "console/console.h"
#include "console/events/time_source.h"

namespace console {
namespace {

constexpr int64_t MillisecondsPerDay = 86'400'000;

// Written before the game thread starts (or on it, headless); atomics keep
// a test that reads the clock from another thread well defined.
struct ClockBase {
  std::atomic<int64_t> timeOfDayMs{0};
  std::atomic<int64_t> processMs{0};
} base;

int64_t RunMilliseconds() {
  return Time().NowMilliseconds() - base.processMs.load(std::memory_order_relaxed) +
         base.timeOfDayMs.load(std::memory_order_relaxed);
}

constexpr int64_t NsPerMs = 1'000'000;

// Nanoseconds after local midnight of a wall-clock reading.
int64_t LocalNanosecondsOfDay(const timespec& wall) {
  std::tm local{};
  localtime_r(&wall.tv_sec, &local);
  const int64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return seconds * 1'000'000'000 + wall.tv_nsec;
}

}  // namespace

// The wall clock read to the nanosecond beside the steady clock (the real time
// source's process clock) gives a base exact to the millisecond at once, with
// no wait for the second to turn. The process clock counts whole milliseconds,
// so the base takes off the part of a millisecond it had already run.
void StartClock() {
  timespec wall{};
  const int64_t steadyNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
  clock_gettime(CLOCK_REALTIME, &wall);
  const int64_t dayNs = LocalNanosecondsOfDay(wall) - steadyNs % NsPerMs;
  base.processMs.store(steadyNs / NsPerMs, std::memory_order_relaxed);
  base.timeOfDayMs.store((dayNs + NsPerMs / 2) / NsPerMs, std::memory_order_relaxed);
}

void SetClockBase(double timeOfDaySeconds) {
  base.processMs.store(Time().NowMilliseconds(), std::memory_order_relaxed);
  base.timeOfDayMs.store(std::llround(timeOfDaySeconds * 1000), std::memory_order_relaxed);
}

// Whole milliseconds divided by 1000 give the nearest double to the reading
// in steps of 0.001, which is the rounding the clock asks for.
double ClockSeconds() {
  const int64_t ms = RunMilliseconds() % MillisecondsPerDay;
  return static_cast<double>(ms < 0 ? ms + MillisecondsPerDay : ms) / 1000.0;
}

double RunClockSeconds() { return static_cast<double>(RunMilliseconds()) / 1000.0; }

}  // namespace console
