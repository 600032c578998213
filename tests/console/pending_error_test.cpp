// A pending error makes the rest of the step do nothing: no wait, no frame,
// no key taken, and the step's first error stays. The screen's operations are
// checked the same way in screen_error_test.cpp.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/frames/display.h"
#include "console/keys/key_intake.h"
#include "console/testing/headless.h"
#include "console/time/timing.h"

namespace console {
namespace {

struct PendingCase {
  const char* name;
  void (*before)();  // what the step did before the error
  void (*during)();  // the calls made while it is pending, with their checks
  void (*after)();   // once it is cleared
};

void Nothing() {}

const PendingCase Cases[] = {
    {"Display", SetScreenMode,
     [] {
       Display();
       EXPECT_EQ(CurrentDisplayMode(), DisplayMode::Automatic);
     },
     Nothing},
    {"LimitRate", [] { LimitRate(30); }, [] { LimitRate(30); }, Nothing},
    {"WaitKey", Nothing, WaitKey, Nothing},
    {"WaitForBufferedKey", Nothing, WaitForBufferedKey, Nothing},
    {"KeyHitAndReadKey", [] { TakeKeyEvent({.code = 'a', .press = true}); },
     [] {
       EXPECT_EQ(KeyHit(), 0);
       EXPECT_EQ(ReadKey(), "");
     },
     [] {
       EXPECT_EQ(KeyHit(), 'a');
       EXPECT_EQ(ReadKey(), "a");
     }},
};

TEST(PendingError, TheRestOfTheStepDoesNothing) {
  for (const PendingCase& c : Cases) {
    SCOPED_TRACE(c.name);
    Headless console;
    c.before();
    RaiseError(SubscriptOutOfRange);
    c.during();
    EXPECT_EQ(console.Now(), 0);
    EXPECT_EQ(PendingError(), SubscriptOutOfRange);
    ClearError();
    c.after();
  }
}

}  // namespace
}  // namespace console
