#include "console/keys/key_stores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace console {
namespace {

std::vector<int32_t> Drain(KeyQueue& queue) {
  std::vector<int32_t> codes;
  while (int32_t code = queue.Take()) codes.push_back(code);
  return codes;
}

TEST(KeyQueue, EmptyQueueGivesZero) {
  KeyQueue queue;
  EXPECT_EQ(queue.Take(), 0);
  queue.Add(97);
  queue.Add(-97);
  EXPECT_EQ(Drain(queue), (std::vector<int32_t>{97, -97}));
  EXPECT_EQ(queue.Take(), 0);
}

// Adding 1..added keeps the newest codes, at most 8191 of them.
TEST(KeyQueue, FullQueueDropsItsOldestCodes) {
  struct Case {
    int added, firstKept;
  };
  for (const Case c : {Case{8190, 1}, Case{8191, 1}, Case{8192, 2}, Case{20000, 20000 - 8190}}) {
    SCOPED_TRACE(c.added);
    KeyQueue queue;
    for (int code = 1; code <= c.added; ++code) queue.Add(code);
    const std::vector<int32_t> kept = Drain(queue);
    ASSERT_EQ(static_cast<int>(kept.size()), c.added - c.firstKept + 1);
    for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], c.firstKept + static_cast<int>(i));
  }
}

// The writer outruns a reader that naps now and then, so it keeps dropping
// codes the reader is about to take. Whatever the reader gets must be a
// rising run of real codes ending with the last one added.
TEST(KeyQueue, ConcurrentWriterAndReaderStayConsistent) {
  constexpr int Added = 300'000;
  KeyQueue queue;
  std::atomic<bool> writerDone{false};
  std::thread writer([&] {
    for (int code = 1; code <= Added; ++code) queue.Add(code);
    writerDone = true;
  });
  std::vector<int32_t> taken;
  bool done = false;
  for (int round = 0; !done; ++round) {
    done = writerDone;  // read before draining, so a final drain follows the last Add
    for (int32_t code; (code = queue.Take()) != 0;) taken.push_back(code);
    if (round % 64 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  writer.join();
  ASSERT_FALSE(taken.empty());
  for (size_t i = 1; i < taken.size(); ++i) ASSERT_LT(taken[i - 1], taken[i]) << "at " << i;
  EXPECT_GE(taken.front(), 1);
  EXPECT_EQ(taken.back(), Added);
  EXPECT_EQ(queue.Size(), 0);
}

}  // namespace
}  // namespace console
