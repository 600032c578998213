// WaitKey and WaitForBufferedKey in virtual time: when they return, and that
// they take nothing from the stores.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/events/game_thread.h"
#include "console/key_codes.h"
#include "console/keys/key_intake.h"
#include "console/testing/headless.h"
#include "console/time/timing.h"

namespace console {
namespace {

struct Press {
  int64_t ms;
  KeyEvent event;
};
KeyEvent Key(int32_t code, bool alt = false) { return {.code = code, .press = true, .alt = alt}; }

struct Outcome {
  int64_t ms;    // virtual time at which the wait ended
  bool stopped;  // ended by a stop, which ends the game thread
  bool operator==(const Outcome&) const = default;
};
// gtest prints both sides of a failed comparison through this, as in "700 stopped" against "700".
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << o.ms << (o.stopped ? " stopped" : "");
}

// The presses are scheduled before the wait begins, because the wait itself moves the virtual
// clock on to them. A stop leaves the wait as a GameThreadEnd exception; catching it here turns it
// into an Outcome and lets the test carry on.
Outcome RunWait(Headless& console, void (*wait)(), const std::vector<Press>& presses) {
  for (const Press& p : presses) console.Key(p.ms, p.event);
  try {
    wait();
  } catch (const GameThreadEnd&) {
    return {console.Now(), true};
  }
  return {console.Now(), false};
}

TEST(WaitKey, ReturnsAtTheNextPressOfAnyKey) {
  struct Case {
    const char* name;
    std::vector<Press> presses;
    Outcome outcome;
  };
  // Keys the Console swallows do not end the wait: with Pause at 100 and 'x' at 200 it goes on
  // until 'y' at 600. A modifier or lock key does end it, although it never enters the keyboard
  // buffer.
  const std::vector<Case> cases = {
      {"a letter", {{300, Key('a')}}, {300, false}},
      {"Shift alone", {{300, Key(KeyLeftShift)}}, {300, false}},
      {"Caps Lock alone", {{250, Key(KeyCapsLock)}}, {250, false}},
      {"not a release", {{100, {.code = 'a', .press = false}}, {400, Key('b')}}, {400, false}},
      {"not Alt+Enter", {{100, Key(KeyEnter, true)}, {500, Key('c')}}, {500, false}},
      {"not Pause nor the key that resumes",
       {{100, Key(KeyPause)}, {200, Key('x')}, {600, Key('y')}},
       {600, false}},
      {"Break ends it", {{700, Key(KeyBreak)}}, {700, true}},
      {"with nothing to come the run stops it within a frame step", {}, {FrameStepMs, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless console;
    EXPECT_EQ(RunWait(console, WaitKey, c.presses), c.outcome);
  }
}

TEST(WaitKey, TakesNothingAndIgnoresKeysFromBefore) {
  Headless console;
  // This press is already in both stores when the wait starts, yet WaitKey returns at 300 and not
  // at 0: it waits for a new press, whatever the stores hold.
  TakeKeyEvent(Key('a'));
  console.Key(300, Key('b'));
  EXPECT_EQ(RunWait(console, WaitKey, {}), (Outcome{300, false}));
  EXPECT_EQ(KeyHit(), 'a');
  EXPECT_EQ(KeyHit(), 'b');
  EXPECT_EQ(ReadKey(), "a");
  EXPECT_EQ(ReadKey(), "b");
}

TEST(WaitForBufferedKey, ReturnsOnceTheBufferHoldsAKey) {
  struct Case {
    const char* name;
    std::vector<Press> presses;
    Outcome outcome;
  };
  // The ctrl flag on the event itself makes this a stop; the KeyLeftCtrl press at 100 in the row
  // below only adds a key that must not end the wait.
  const KeyEvent ctrlScrollLock{.code = KeyScrollLock, .press = true, .ctrl = true};
  // Here the buffer decides, so Shift and Num Lock, which add nothing to it, leave the wait
  // running where WaitKey would have returned.
  const std::vector<Case> cases = {
      {"a letter", {{300, Key('a')}}, {300, false}},
      {"an arrow", {{200, Key(KeyUp)}}, {200, false}},
      {"not a modifier or lock key",
       {{100, Key(KeyRightShift)}, {150, Key(KeyNumLock)}, {400, Key('z')}},
       {400, false}},
      {"not the key that ends a pause",
       {{100, Key(KeyPause)}, {200, Key('x')}, {600, Key('y')}},
       {600, false}},
      {"Ctrl+Scroll Lock ends it", {{100, Key(KeyLeftCtrl)}, {350, ctrlScrollLock}}, {350, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless console;
    EXPECT_EQ(RunWait(console, WaitForBufferedKey, c.presses), c.outcome);
  }
}

TEST(WaitForBufferedKey, ABufferedKeyEndsItAtOnceAndStays) {
  Headless console;
  TakeKeyEvent(Key('q'));
  // Unlike WaitKey, this looks at what is already there, so the clock stays at 0. The key is left
  // for ReadKey.
  WaitForBufferedKey();
  EXPECT_EQ(console.Now(), 0);
  EXPECT_EQ(ReadKey(), "q");
}

}  // namespace
}  // namespace console
