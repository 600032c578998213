#include <gtest/gtest.h>

#include "console/console.h"
#include "console/console_flags.h"
#include "console/display.h"
#include "console/headless.h"
#include "console/key_codes.h"
#include "console/key_intake.h"

namespace console {
namespace {

// Keys typed before the prompt, then the game ends in manual display.
void KeysThenEnd() {
  SetScreenMode();
  TakeKeyEvent({.code = 'a'});
  TakeKeyEvent({.code = KeyUp});
  Display();
  EndProgram();
}

TEST(EndProgram, WaitsForAFreshKeyThatYieldsACharacterOrAnExtendedKey) {
  struct Case {
    const char* name;
    int32_t firstKey;
    int64_t endsAt;
  };
  const Case cases[] = {
      {"a letter", 'q', 300},
      {"an extended key", KeyF1 + 256 * 4, 300},
      {"not Shift alone", KeyLeftShift, 900},
      {"not Caps Lock alone", KeyCapsLock, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless console;
    console.Tap(300, c.firstKey);
    console.Tap(900, 'z');
    EXPECT_EQ(console.Run(KeysThenEnd), Headless::End::EndProgram);
    EXPECT_EQ(console.Now(), c.endsAt);
    EXPECT_TRUE(StopRequested());
  }
}

TEST(EndProgram, TurnsAutomaticDisplayBackOnForItsPrompt) {
  Headless console;
  DisplayMode during = DisplayMode::Manual;
  console.At(200, [&] { during = CurrentDisplayMode(); });
  console.Tap(400, 'z');
  console.Run(KeysThenEnd);
  EXPECT_EQ(during, DisplayMode::Automatic);
}

TEST(EndProgram, AStopDuringItsWaitEndsIt) {
  Headless console;
  console.StopAt(250);
  console.Tap(900, 'z');
  EXPECT_EQ(console.Run(KeysThenEnd), Headless::End::EndProgram);
  EXPECT_EQ(console.Now(), 250);
}

}  // namespace
}  // namespace console
