#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/events/time_source.h"
#include "console/key_codes.h"
#include "console/testing/headless.h"
#include "console/time/timing.h"

namespace console {
namespace {

// Virtual times at which each of count LimitRate(30) calls returned, with
// workMs[i] of extra work before call i (0 when not given).
std::vector<int64_t> PaceLoop(Headless& console, int count, const std::vector<int>& workMs = {}) {
  std::vector<int64_t> returns;
  for (int i = 0; i < count; ++i) {
    if (i < static_cast<int>(workMs.size())) Time().Sleep(workMs[i]);
    LimitRate(30);
    returns.push_back(console.Now());
  }
  return returns;
}

TEST(LimitRate, ALoopThatDoesNothingElseRunsEvery33Point3Ms) {
  Headless console;
  const std::vector<int64_t> returns = PaceLoop(console, 61);
  EXPECT_EQ(returns[0], 0);  // the first call only records the time
  for (size_t i = 1; i < returns.size(); ++i) {
    const int64_t gap = returns[i] - returns[i - 1];
    EXPECT_TRUE(gap == 33 || gap == 34) << "pass " << i << ": " << gap;
  }
  EXPECT_NEAR(returns.back() - returns.front(), 2000, 1);  // 30 a second, not more
}

TEST(LimitRate, ALatePassCatchesUpAndALongGapStartsAfresh) {
  struct Case {
    int lateByMs;         // work before the third call, on top of the rhythm
    int64_t thirdReturn;  // the call after the work
    int64_t fourthReturn;
  };
  // Calls 1 and 2 return at 0 and 34 (P = 33.3). Work then pushes call 3 to
  // 34 + lateByMs. Still early, it waits for 66.7; up to 16 ms past that it
  // returns at once with P = 66.7 and the rhythm holds; later still it
  // returns at once and the rhythm starts again from there.
  const Case cases[] = {
      {0, 67, 100},    {20, 67, 100}, {40, 74, 100},  // 7.3 ms past due: caught up
      {48, 82, 100},                                  // 15.3 past: the last catch-up
      {49, 83, 117},  // 16.3 past: afresh, the fourth waits a whole period
      {500, 534, 568},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lateByMs);
    Headless console;
    const std::vector<int64_t> returns = PaceLoop(console, 4, {0, 0, c.lateByMs});
    EXPECT_EQ(returns[2], c.thirdReturn);
    EXPECT_EQ(returns[3], c.fourthReturn);
  }
}

TEST(LimitRate, BadRatesAreError5AndDoNotWait) {
  const double bad[] = {0,
                        -1,
                        -30,
                        1.0 / 61,
                        std::numeric_limits<double>::quiet_NaN(),
                        -std::numeric_limits<double>::infinity()};
  for (const double rate : bad) {
    SCOPED_TRACE(rate);
    Headless console;
    LimitRate(30);  // P set, so a good call now would wait
    LimitRate(rate);
    EXPECT_EQ(PendingError(), IllegalFunctionCall);
    EXPECT_EQ(console.Now(), 0);
  }
}

TEST(LimitRate, APeriodOfExactlyAMinuteIsAllowed) {
  Headless console;
  LimitRate(1.0 / 60);
  LimitRate(1.0 / 60);
  EXPECT_EQ(PendingError(), 0);
  EXPECT_EQ(console.Now(), 60'000);
}

// Its sleeps pass step boundaries: a pause holds it, and the pass after the
// pause starts afresh instead of bursting.
TEST(LimitRate, APauseHoldsItAndTheRhythmRestartsAfter) {
  Headless console;
  console.Tap(10, KeyPause);
  console.Tap(1000, 'x');  // resumes, swallowed
  LimitRate(30);
  LimitRate(30);
  EXPECT_EQ(console.Now(), 1000);
  LimitRate(30);
  EXPECT_EQ(console.Now(), 1034);
}

// The virtual clock's sleeps are not woken by a stop, as a real one's are:
// what bounds the wait then is the longest single sleep, which keeps a slow
// rate from holding a stop for its whole period (a minute at 1/60).
TEST(LimitRate, AStopUnheardBySleepEndsASlowRateWithinItsLongestSleep) {
  Headless console;
  console.StopAt(10);
  const Headless::End end = console.Run([] {
    LimitRate(1.0 / 60);
    LimitRate(1.0 / 60);
  });
  EXPECT_EQ(end, Headless::End::Stopped);
  EXPECT_LE(console.Now(), 10 + LongestSleepMs);
}

}  // namespace
}  // namespace console
