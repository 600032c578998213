#include <gtest/gtest.h>

#include <chrono>

#include "console/events/console_flags.h"
#include "console/events/time_source.h"

namespace console {
namespace {

int SleptMilliseconds(int milliseconds) {
  const auto start = std::chrono::steady_clock::now();
  RealTime().Sleep(milliseconds);
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count());
}

// An interrupt ends the sleep it finds and no later one: the pacer's
// sleeps after a pause or a stop request must sleep again, not spin.
TEST(RealTimeSource, AnInterruptEndsOneSleepOnly) {
  ResetFlags();
  RealTime().Interrupt();
  RealTime().Interrupt();  // two before one sleep are still one wake
  EXPECT_LT(SleptMilliseconds(2000), 1000);
  for (int later = 0; later < 3; ++later) EXPECT_GE(SleptMilliseconds(60), 50) << later;
}

}  // namespace
}  // namespace console
