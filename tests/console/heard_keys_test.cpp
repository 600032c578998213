// Keys shown to a screen reader's listener before the game: the order they
// reach the key queue in, the keys the listener takes, the answer that never
// comes, and Break, which no listener holds back.
#include "console/keys/key_intake.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "console/events/console_flags.h"
#include "console/key_codes.h"
#include "console/keys/key_stores.h"
#include "console/testing/headless.h"

namespace {

using console::HeardKey;
using console::KeyEvent;

// Filled by Listener and emptied in SetUp, so within a test tickets[i] belongs to the key offered
// at position i, counting from 0.
std::vector<uint64_t> tickets;  // offered to the listener, in order
void Listener(uint64_t ticket, const HeardKey&) { tickets.push_back(ticket); }

class HeardKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    console::ResetConsoleState();
    tickets.clear();
    console::SetKeyListener(Listener);
  }
  void TearDown() override {
    // The listener goes first: without one, HandOnJudgedKeys lets go of keys that still wait for
    // an answer, so a test that leaves some unjudged does not pass them to the next.
    console::SetKeyListener(nullptr);
    console::HandOnJudgedKeys();
    console::ResetConsoleState();
  }
  // A release is given with the same positive code and press = false. A keycode of 0 means the low
  // byte of code, so 'm' gets 109 for its press and its release alike.
  static void Offer(int32_t code, bool press = true, uint16_t keycode = 0) {
    KeyEvent event;
    event.code = code;
    event.press = press;
    HeardKey heard;
    heard.press = press;
    heard.keycode = keycode ? keycode : uint16_t(code & 0xff);
    console::OfferKey(heard, event);
  }
  static std::vector<int32_t> Queued() {
    std::vector<int32_t> codes;
    while (int32_t code = console::keyQueue.Take()) codes.push_back(code);
    return codes;
  }
};

TEST_F(HeardKeysTest, KeysReachTheGameInTheirOrderAsTheyAreJudged) {
  Offer('a');
  Offer('b');
  Offer('c');
  ASSERT_EQ(tickets.size(), 3u);
  console::JudgeKey(tickets[1], false);  // b answered first
  console::HandOnJudgedKeys();
  EXPECT_EQ(Queued(), std::vector<int32_t>{}) << "b waits for a";
  console::JudgeKey(tickets[0], false);
  console::HandOnJudgedKeys();
  EXPECT_EQ(Queued(), (std::vector<int32_t>{'a', 'b'}));
  // Positive while a key waits for its answer, -1 once none does.
  EXPECT_GT(console::KeysDueInMs(), 0) << "c still waits for its answer";
  console::JudgeKey(tickets[2], false);
  console::HandOnJudgedKeys();
  EXPECT_EQ(Queued(), std::vector<int32_t>{'c'});
  EXPECT_EQ(console::KeysDueInMs(), -1);
}

TEST_F(HeardKeysTest, AKeyTakenNeverReachesTheGameNorDoesItsRelease) {
  // Press and release share keycode 76, which ties them together: taking the press also drops the
  // release, although the listener lets that one pass.
  Offer('k', true, 76);
  Offer('k', false, 76);
  Offer('m', true);
  console::JudgeKey(tickets[0], true);
  console::JudgeKey(tickets[1], false);  // a reader may let the release pass
  console::JudgeKey(tickets[2], false);
  console::HandOnJudgedKeys();
  EXPECT_EQ(Queued(), std::vector<int32_t>{'m'});
}

TEST_F(HeardKeysTest, AnUnansweredKeyGoesOnWhenDueAndBreakNeverWaits) {
  Offer('a');
  Offer(console::KeyBreak);
  EXPECT_TRUE(console::StopRequested()) << "Break stops at once, ahead of a";
  EXPECT_EQ(tickets.size(), 2u) << "the listener still hears Break";
  // The time left before 'a' goes on unanswered. It runs on the real clock, so the test truly
  // sleeps, with 5 ms to spare.
  const int due = console::KeysDueInMs();
  ASSERT_GT(due, 0);
  ASSERT_LE(due, 1000);
  std::this_thread::sleep_for(std::chrono::milliseconds(due + 5));
  console::HandOnJudgedKeys();
  EXPECT_EQ(Queued(), std::vector<int32_t>{'a'});
  console::JudgeKey(tickets[0], true);  // too late: already given
  console::HandOnJudgedKeys();
  EXPECT_EQ(Queued(), std::vector<int32_t>{});
}

TEST_F(HeardKeysTest, WithoutAListenerKeysGoStraightOnAndWaitingOnesAreLetGo) {
  Offer('a');
  console::SetKeyListener(nullptr);
  // Removing the listener does not itself move 'a' into the queue; this call does. The later 'b'
  // needs no such call, as it is offered with no listener set.
  console::HandOnJudgedKeys();
  EXPECT_EQ(Queued(), std::vector<int32_t>{'a'});
  Offer('b');
  EXPECT_EQ(Queued(), std::vector<int32_t>{'b'});
  EXPECT_EQ(tickets.size(), 1u);
  EXPECT_EQ(console::KeysDueInMs(), -1);
}

// The listener gone (the reader stopped listening) while keys still wait:
// a key that comes before the window's loop has handed them on goes after
// them, not ahead.
TEST_F(HeardKeysTest, AKeyAfterTheListenerWentWaitsBehindTheKeysBeforeIt) {
  Offer('a');
  Offer('b');
  console::SetKeyListener(nullptr);
  Offer('c');
  console::HandOnJudgedKeys();
  EXPECT_EQ(Queued(), (std::vector<int32_t>{'a', 'b', 'c'}));
}

}  // namespace
