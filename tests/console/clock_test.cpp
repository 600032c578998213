#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "console/console.h"
#include "console/events/time_source.h"
#include "console/testing/headless.h"
#include "console/time/clock.h"

namespace console {
namespace {

TEST(Clock, WrapsAtMidnightWhileTheRunClockGoesOn) {
  struct Case {
    double timeOfDay;
    int laterMs;
    double clock, runClock;
  };
  const Case cases[] = {
      {86399.5, 0, 86399.5, 86399.5},
      {86399.5, 499, 86399.999, 86399.999},  // just before midnight
      {86399.5, 500, 0.0, 86400.0},          // midnight
      {86399.5, 1501, 1.001, 86401.001},     // just after
      {0, 1, 0.001, 0.001},
      {43200, 1234, 43201.234, 43201.234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timeOfDay << " + " << c.laterMs << " ms");
    Headless console(c.timeOfDay);
    Time().Sleep(c.laterMs);
    EXPECT_EQ(ClockSeconds(), c.clock);  // exact: the nearest double to whole ms / 1000
    EXPECT_EQ(RunClockSeconds(), c.runClock);
  }
}

TEST(Clock, ReadingsComeInWholeMilliseconds) {
  Headless console(1000.25);
  for (int step = 0; step < 50; ++step) {
    Time().Sleep(7);
    const double ms = ClockSeconds() * 1000;
    ASSERT_EQ(ms, std::round(ms));
  }
}

double WallSecondsOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + now.tv_nsec / 1e9;
}

// The real start reads the wall clock to the millisecond, so from then on the
// clock is the local time of day within a millisecond, whenever in the second
// it started; a reading taken between two wall readings lies between them.
TEST(Clock, RealStartRecordsTheLocalTimeOfDayToTheMillisecond) {
  for (int start = 0; start < 20; ++start) {
    StartClock();
    const double before = WallSecondsOfDay();
    const double clock = ClockSeconds();
    const double after = WallSecondsOfDay();
    if (after < before) continue;  // midnight fell in between
    EXPECT_GE(clock, before - 0.0015) << "start " << start;
    EXPECT_LE(clock, after + 0.0015) << "start " << start;
    std::this_thread::sleep_for(std::chrono::microseconds(37'100));
  }
}

}  // namespace
}  // namespace console
