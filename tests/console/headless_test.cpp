// The headless Console itself: how runs end, its script, and a fresh start.
#include "console/testing/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/events/time_source.h"
#include "console/frames/display.h"
#include "console/key_codes.h"

namespace console {
namespace {

TEST(Headless, RunsEndThroughEndProgramOrAStop) {
  struct Case {
    const char* name;
    void (*script)(Headless&);
    void (*game)();
    Headless::End end;
    int64_t endsAt;
  };
  // The horizon row asks for its stop at 100,000,000 ms, but the run ends at 2 * 3600 * 1000 =
  // 7,200,000, two virtual hours, because the earlier limit wins. The polling row taps at 700 and
  // still runs on until 720.
  const Case cases[] = {
      // clang-format off
      {"waits for keys until stopped", [](Headless& h) { h.StopAt(500); },
       [] { for (;;) WaitKey(); }, Headless::End::Stopped, 500},
      {"ends through EndProgram", [](Headless& h) { h.Tap(700, 'k'); },
       [] { SetScreenMode(); EndProgram(); }, Headless::End::EndProgram, 700},
      {"returns on its own", [](Headless&) {}, [] {}, Headless::End::Stopped, 0},
      {"sleeps for ever: stopped at the horizon", [](Headless& h) { h.StopAt(100'000'000); },
       [] { for (;;) { Time().Sleep(1000); StepBoundary(1); } },
       Headless::End::Stopped, 2 * 3600 * 1000},
      {"polls ReadKey: stopped once nothing is left to come", [](Headless& h) { h.Tap(700, 'k'); },
       [] { for (;;) { ReadKey(); StepBoundary(1); } }, Headless::End::Stopped, 720},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless console;
    c.script(console);
    EXPECT_EQ(console.Run(c.game), c.end);
    EXPECT_EQ(console.Now(), c.endsAt);
    // Holds for all five rows, also where the game ended itself or just returned. StopRequested
    // therefore cannot tell the ways of ending apart; the End value from Run does.
    EXPECT_TRUE(StopRequested());
  }
}

TEST(Headless, ActionsRunInTimeOrderAndInOrderWithinAMillisecond) {
  Headless console;
  std::vector<std::string> ran;
  console.At(20, [&] { ran.push_back("20a"); });
  console.At(10, [&] { ran.push_back("10"); });
  console.At(20, [&] { ran.push_back("20b"); });
  // The inner action is meant for 5 ms, already past when 15 is reached. It runs without waiting
  // for a later time, so it lands between "10" and the pair at 20.
  console.At(15, [&] { console.At(5, [&] { ran.push_back("late, at once"); }); });
  // Sleep moves the virtual clock and runs the actions that fall due on the way; 19 stops one
  // millisecond short of the pair at 20.
  Time().Sleep(19);
  EXPECT_EQ(ran, (std::vector<std::string>{"10", "late, at once"}));
  Time().Sleep(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"10", "late, at once", "20a", "20b"}));
}

TEST(Headless, TypeSendsEachByteAsAPressAndARelease) {
  Headless console;
  // Four bytes 50 ms apart start at 100, 150, 200 and 250; the result, 300, is where a next byte
  // would start. Sleeping until then lets the last release arrive.
  EXPECT_EQ(console.Type(100, "Go\r\b", 50), 300);
  Time().Sleep(300);
  std::vector<int32_t> codes;
  while (int32_t code = KeyHit()) codes.push_back(code);
  EXPECT_EQ(codes, (std::vector<int32_t>{'G', -'G', 'o', -'o', KeyEnter, -KeyEnter, KeyBackspace,
                                         -KeyBackspace}));
}

// A run that leaves everything dirty, then a fresh Headless finds none of it.
TEST(Headless, AFreshHeadlessStartsFromAFreshConsole) {
  {
    Headless dirty;
    SetScreenMode();
    Display();  // manual, one frame
    LimitRate(30);
    TakeKeyEvent({.code = 'a'});
    TakeKeyEvent({.code = KeyPause});
    // Raised after Display and LimitRate, because those calls do nothing while an error is pending
    // and would leave no state behind.
    RaiseError(IllegalFunctionCall);
    RequestStop();
  }
  Headless console;
  EXPECT_FALSE(EventPending());
  EXPECT_EQ(KeyHit(), 0);
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(CurrentDisplayMode(), DisplayMode::Automatic);
  EXPECT_TRUE(console.ShownFrame().pixels.empty());
  EXPECT_EQ(console.ShownPage().width, 0);  // no page before SetScreenMode
  LimitRate(30);                            // P was reset: the first call only records the time
  EXPECT_EQ(console.Now(), 0);
  EXPECT_EQ(console.DialogCount(), 0);
}

}  // namespace
}  // namespace console
