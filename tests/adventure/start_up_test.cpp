// The introduction, the key that ends it, and the deadline it starts.
#include <gtest/gtest.h>

#include "adventure/console_steps.h"
#include "adventure/countdown.h"
#include "adventure/game_state.h"
#include "game_script.h"
#include "screen_expect.h"

namespace {

TEST(StartUp, IntroductionWaitsForItsKeyThenTheFirstTurnIsDrawn) {
  GameScript script;
  script.WaitUntil(500);
  const ScreenText& intro = script.SnapPage();
  script.WaitUntil(30000);
  const ScreenText& stillIntro = script.SnapPage();
  script.Tap('x');
  const ScreenText& turn = script.SnapPage();
  script.StopAndRun();

  const ExpectedScreen& introduction = Screen("introduction");
  EXPECT_EQ(Rows(intro, 1, 12), introduction.Rows(1, 12));
  EXPECT_EQ(intro.Text(), stillIntro.Text());
  EXPECT_EQ(intro.At(3, 1).foreground, introduction.foreground);
  for (int column = 1; column <= 80; ++column)
    ASSERT_EQ(intro.At(3, column).background, introduction.background);
  EXPECT_EQ(intro.At(30, 1).ch, ' ');  // no prompt
  EXPECT_EQ(turn.Row(6), TitleRow());
}

// The game after one key press, which WaitKey leaves in the keyboard buffer.
void RunGameAfterAKeyPress() {
  WaitKey();
  RunGame();
}

// Any key from the keyboard buffer ends the introduction, a character or an
// extended key; one already in the buffer ends it at once.
TEST(StartUp, CharacterAndExtendedKeysEndTheIntroduction) {
  struct Case {
    const char* name;
    console::KeyEvent press;
    void (*game)();
  };
  const Case cases[] = {
      {"letter", {'k', true, false, false, 0x25}, RunGame},
      {"space", {' ', true, false, false, 0x39}, RunGame},
      {"up arrow", {console::KeyUp, true, false, false, 0x48}, RunGame},
      {"F1", {console::KeyF1, true, false, false, 0x3B}, RunGame},
      {"already in the buffer", {'k', true, false, false, 0x25}, RunGameAfterAKeyPress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScript script;
    script.Console().Key(2000, c.press);
    script.WaitUntil(2500);
    const ScreenText& turn = script.SnapPage();
    double deadline = 0;
    script.Console().At(script.Time(), [&deadline] { deadline = Deadline; });
    script.StopAndRun(c.game);
    EXPECT_EQ(turn.Row(6), TitleRow());
    EXPECT_DOUBLE_EQ(deadline, Noon + 2 + 600);
  }
}

TEST(StartUp, ModifierAloneDoesNotEndTheIntroduction) {
  GameScript script;
  script.WaitUntil(1000);
  script.Tap(console::KeyLeftShift);
  const ScreenText& shot = script.SnapPage();
  script.StopAndRun();
  EXPECT_EQ(Rows(shot, 1, 12), Screen("introduction").Rows(1, 12));
}

// The limit starts at the key, so a long read costs nothing, and near midnight
// the deadline is a reading of the clock that does not wrap: it runs past
// 86400, also when the key comes after midnight. Either way the first pass of
// the entry, right after the key, composes the whole ten minutes (read from
// the page while its Display waits for the frame).
TEST(StartUp, DeadlineIsTakenWhenTheIntroductionEnds) {
  struct Case {
    const char* name;
    double timeOfDay;
    int64_t keyMs;
  };
  const Case cases[] = {
      {"key after a long read at noon", Noon, 200000},
      {"key 299 s before midnight", 86400 - 300, 1000},
      {"key 100 s after midnight", 86400 - 100, 200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScript script(c.timeOfDay);
    script.Console().Tap(c.keyMs, 'x');
    script.WaitUntil(c.keyMs + 10);
    double deadline = 0;
    script.Console().At(script.Time(), [&deadline] { deadline = Deadline; });
    const ScreenText& firstPass = script.SnapPage();
    script.StopAndRun();
    EXPECT_DOUBLE_EQ(deadline, c.timeOfDay + c.keyMs / 1000.0 + 600);
    EXPECT_EQ(Cells(firstPass, CountdownRow, CountdownColumn, CountdownWidth), "  10: 0.000");
  }
}

// A longer limit chosen before the start: the deadline and the first pass's
// countdown follow it; a value outside the limits changes nothing.
TEST(StartUp, AChosenTimeLimitIsTheDeadlineAndTheCountdownsStart) {
  const struct {
    int chosen;
    bool taken;
    double seconds;
    const char* countdown;
  } cases[] = {
      {15, true, 900, "  15: 0.000"},    {999, true, 59940, " 999: 0.000"},
      {10, true, 600, "  10: 0.000"},    {9, false, 600, "  10: 0.000"},
      {1000, false, 600, "  10: 0.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    GameScript script;  // a fresh Console: ten minutes
    EXPECT_EQ(console::ChooseTimeLimit(c.chosen), c.taken);
    script.Console().Tap(1000, 'x');
    script.WaitUntil(1010);
    double deadline = 0;
    script.Console().At(script.Time(), [&deadline] { deadline = Deadline; });
    const ScreenText& firstPass = script.SnapPage();
    script.StopAndRun();
    EXPECT_DOUBLE_EQ(deadline, Noon + 1.0 + c.seconds);
    EXPECT_EQ(Cells(firstPass, CountdownRow, CountdownColumn, CountdownWidth), c.countdown);
  }
  console::ChooseTimeLimit(console::DefaultTimeLimit);
}

}  // namespace
