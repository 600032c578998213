// The introduction, the key that ends it, and the deadline it starts.
#include <gtest/gtest.h>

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

  EXPECT_EQ(Rows(intro, 1, 12), IntroductionRows);
  EXPECT_EQ(intro.Text(), stillIntro.Text());
  for (int column = 1; column <= 80; ++column) {
    ASSERT_EQ(intro.At(3, column).foreground, 7);
    ASSERT_EQ(intro.At(3, column).background, 0);
  }
  EXPECT_EQ(intro.At(30, 1).ch, ' ');  // no prompt
  EXPECT_EQ(turn.Row(6), Spaces(33) + "Morrowvane");
}

// Any key from the keyboard buffer ends the introduction: a character or an
// extended key, pressed during it or before the wait began.
TEST(StartUp, CharacterAndExtendedKeysEndTheIntroduction) {
  struct Case {
    const char* name;
    int64_t pressMs;
    console::KeyEvent press;
  };
  const Case cases[] = {
      {"letter", 2000, {'k', true, false, false, 0x25}},
      {"space", 2000, {' ', true, false, false, 0x39}},
      {"up arrow", 2000, {console::KeyUp, true, false, false, 0x48}},
      {"F1", 2000, {console::KeyF1, true, false, false, 0x3B}},
      {"already buffered", 0, {'k', true, false, false, 0x25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScript script;
    script.Console().Key(c.pressMs, c.press);
    script.WaitUntil(c.pressMs + 500);
    const ScreenText& turn = script.SnapPage();
    double deadline = 0;
    script.Console().At(script.Time(), [&deadline] { deadline = Deadline; });
    script.StopAndRun();
    EXPECT_EQ(turn.Row(6), Spaces(33) + "Morrowvane");
    EXPECT_DOUBLE_EQ(deadline, Noon + c.pressMs / 1000.0 + 600);
  }
}

TEST(StartUp, ModifierAloneDoesNotEndTheIntroduction) {
  GameScript script;
  script.WaitUntil(1000);
  script.Tap(console::KeyLeftShift);
  const ScreenText& shot = script.SnapPage();
  script.StopAndRun();
  EXPECT_EQ(Rows(shot, 1, 12), IntroductionRows);
}

// The limit starts at the key, so a long read costs nothing: the first pass of
// the entry, right after the key, shows the whole ten minutes.
TEST(StartUp, DeadlineIsTakenWhenTheIntroductionEnds) {
  GameScript script;
  script.WaitUntil(200000);
  script.Tap('x');
  double deadline = 0;
  script.Console().At(script.Time(), [&deadline] { deadline = Deadline; });
  const ScreenText& firstPass = script.SnapFrame();
  script.StopAndRun();
  EXPECT_DOUBLE_EQ(deadline, Noon + 200 + 600);
  EXPECT_EQ(Cells(firstPass, 2, 32, 11), "  10: 0.000");
}

// Close to midnight the deadline runs past 86400 instead of wrapping.
TEST(StartUp, DeadlineNearMidnightIsNotReducedToTheDay) {
  GameScript script(86400 - 300);
  script.Start();
  double deadline = 0;
  script.Console().At(script.Time(), [&deadline] { deadline = Deadline; });
  script.StopAndRun();
  EXPECT_DOUBLE_EQ(deadline, 86400 - 300 + 1 + 600);
}

}  // namespace
