#include <gtest/gtest.h>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/frames/display.h"
#include "console/key_codes.h"
#include "console/keys/key_intake.h"
#include "console/testing/headless.h"
#include "support/screen_text.h"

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

// A screen with text above and stale text on row 30, a key typed before the
// prompt in promptForeground, then the end.
void ScreenThenEnd(int promptForeground) {
  SetScreenMode();
  SetColor(7, 0);
  ClearScreen();
  PrintText("The last turn screen", LineEnd);
  Locate(30, 1);
  PrintText("stale text on the last row, longer than the prompt", NoLineEnd);
  SetColor(promptForeground, 0);
  TakeKeyEvent({.code = 'a'});
  Display();
  EndProgram();
}

TEST(EndProgram, ThePromptStandsAloneOnRow30InTheColoursInForce) {
  // After a quit or the time-out; after an ending.
  for (const int foreground : {console::LightGrey, console::Green}) {
    SCOPED_TRACE(foreground);
    Headless console;
    ScreenText page, frame;
    console.At(200, [&] {
      page = ReadPage(console.ShownPage());
      frame = ReadFrame(console.ShownFrame());
    });
    console.Tap(500, 'k');
    EXPECT_EQ(console.Run([foreground] { ScreenThenEnd(foreground); }), Headless::End::EndProgram);
    EXPECT_EQ(console.Now(), 500);  // the 'a' typed before the prompt did not end it
    for (const ScreenText* screen : {&page, &frame}) {
      EXPECT_EQ(screen->Row(1), "The last turn screen");
      EXPECT_EQ(screen->Row(30), "Press any key to continue");
      EXPECT_EQ(screen->At(30, 1).foreground, foreground);
      EXPECT_EQ(screen->At(30, 1).background, console::Black);
    }
  }
}

}  // namespace
}  // namespace console
