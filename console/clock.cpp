#include "console/clock.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "console/console.h"
#include "console/time_source.h"

namespace console {
namespace {

constexpr int64_t MillisecondsPerDay = 86'400'000;

// Written before the game thread starts (or on it, headless); atomics keep
// a test that reads the clock from another thread well defined.
std::atomic<int64_t> baseTimeOfDayMs{0};
std::atomic<int64_t> baseProcessMs{0};

int64_t RunMilliseconds() {
  return Time().NowMilliseconds() - baseProcessMs.load(std::memory_order_relaxed) +
         baseTimeOfDayMs.load(std::memory_order_relaxed);
}

int64_t LocalSecondsOfDay(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace

void StartClock() {
  // Recording just after the second turns makes the base exact to the
  // millisecond instead of up to a second behind.
  const std::time_t start = std::time(nullptr);
  std::time_t now = start;
  while (now == start) {
    Time().Sleep(1);
    now = std::time(nullptr);
  }
  baseProcessMs.store(Time().NowMilliseconds(), std::memory_order_relaxed);
  baseTimeOfDayMs.store(1000 * LocalSecondsOfDay(now), std::memory_order_relaxed);
}

void SetClockBase(double timeOfDaySeconds) {
  baseProcessMs.store(Time().NowMilliseconds(), std::memory_order_relaxed);
  baseTimeOfDayMs.store(std::llround(timeOfDaySeconds * 1000), std::memory_order_relaxed);
}

}  // namespace console

// Whole milliseconds divided by 1000 give the nearest double to the reading
// in steps of 0.001, which is the rounding the clock asks for.
double ClockSeconds() {
  const int64_t ms = console::RunMilliseconds() % console::MillisecondsPerDay;
  return static_cast<double>(ms < 0 ? ms + console::MillisecondsPerDay : ms) / 1000.0;
}

double RunClockSeconds() { return static_cast<double>(console::RunMilliseconds()) / 1000.0; }
