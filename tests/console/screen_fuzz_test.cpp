// Seeded random runs of the text screen's operations: edge and wild
// arguments, any bytes, any numbers, checked step by step against the
// invariants and the reference model. A failure names its seed and step and
// lists the ops that led to it.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "screen_fuzz_run.h"
#include "support/fresh_screen.h"

namespace {

constexpr int StepsPerSeed = 3000;

std::vector<uint8_t> RandomBytes(uint64_t seed) {
  std::mt19937_64 generator(seed);
  std::vector<uint8_t> bytes(size_t(1) << 18);  // far more than the steps use
  for (uint8_t& byte : bytes) byte = uint8_t(generator());
  return bytes;
}

class ScreenFuzz : public FreshScreen, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(ScreenFuzz, EveryStepKeepsTheScreenSoundAndMatchesTheModel) {
  const uint64_t seed = GetParam();
  const std::vector<uint8_t> bytes = RandomBytes(seed);
  screen_fuzz::ByteReader in(bytes);
  screen_fuzz::Runner runner;
  for (int step = 0; step < StepsPerSeed; ++step) {
    const std::string problem = runner.Step(screen_fuzz::DecodeOp(in));
    ASSERT_EQ(problem, "") << "seed " << seed << ", step " << step << "; the last ops:\n"
                           << runner.History();
  }
  EXPECT_EQ(runner.CheckWholePage(), "") << "seed " << seed << " at the end";

  // Most steps must take effect, and every state worth checking must occur.
  const screen_fuzz::Reached& reached = runner.Stats();
  EXPECT_GT(reached.done, StepsPerSeed / 2);
  EXPECT_GT(reached.failed, 0);
  EXPECT_GT(reached.skipped, 0);
  EXPECT_GT(reached.held, 0);
  EXPECT_GT(reached.narrowedRegion, 0);
  EXPECT_GT(reached.restoredPage, 0);
  EXPECT_GT(reached.gamePictures, 0);
}

// ThreadSanitizer checks every byte of every page copy and compare, some
// twenty times slower than here; a run with one thread gains little from it,
// so there one seed stands for all.
#if defined(__SANITIZE_THREAD__)
INSTANTIATE_TEST_SUITE_P(Seeds, ScreenFuzz, ::testing::Values(1));
#else
INSTANTIATE_TEST_SUITE_P(Seeds, ScreenFuzz, ::testing::Values(1, 2, 3, 4, 5, 6));
#endif

}  // namespace
