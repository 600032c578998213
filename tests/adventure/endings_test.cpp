// The five ways the game ends, each with its end prompt on row 30.
#include <gtest/gtest.h>

#include <vector>

#include "game_script.h"
#include "screen_expect.h"

namespace {

using console::Headless;

// A quit ends at once: the last turn screen stays above the prompt, which is
// light grey on black.
TEST(Endings, QuitKeepsTheTurnScreen) {
  for (const char* command : {"q", "Q", "END", "  end  ", "quit", "Exit"}) {
    SCOPED_TRACE(command);
    GameScript script;
    script.Start();
    script.Command(command);
    const ScreenText& shot = script.SnapPage();
    script.Wait(3000);
    const ScreenText& later = script.SnapPage();
    script.Tap('k');
    EXPECT_EQ(script.Run(), Headless::End::EndProgram);

    const ExpectedScreen& turn = Screen("turn_place_1");
    EXPECT_EQ(Rows(shot, 3, 11), turn.Rows(3, 11));
    EXPECT_EQ(shot.Row(20), turn.Row(20));
    EXPECT_EQ(shot.Row(30), EndPrompt());
    EXPECT_EQ(shot.At(30, 1).foreground, turn.foreground);
    EXPECT_EQ(shot.At(30, 1).background, turn.background);
    EXPECT_EQ(later.Row(30), EndPrompt());  // keys typed for the command do not end it
  }
}

// The three endings in green on black, their text kept above the green
// prompt until a fresh key.
TEST(Endings, ActionEndingsInGreen) {
  struct Case {
    const char* name;
    int place;
    const char* messageFirst;  // a command whose message screen comes first, or nullptr
    const char* command;
    const char* screen;  // in tests/screens
  };
  const Case cases[] = {
      {"monster slain", 8, nullptr, "beat monster to death", "ending_monster_slain"},
      {"rowed home", 9, nullptr, "ROW HOME", "ending_rowed_home"},
      {"rowed home after sitting in the boat", 9, "return to boat", "row home",
       "ending_rowed_home"},
      {"devoured in place 1", 1, nullptr, "go home", "ending_devoured"},
      {"devoured on the shore", 9, nullptr, "  Go Home", "ending_devoured"},
      {"devoured in the clearing", 8, nullptr, "go home", "ending_devoured"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScript script;
    script.Start();
    script.WalkTo(c.place);
    if (c.messageFirst) {
      script.Command(c.messageFirst);
      script.Tap('k');
    }
    script.Command(c.command);
    const ScreenText& shot = script.SnapPage();
    script.Wait(3000);
    const ScreenText& later = script.SnapPage();
    script.Tap('k');
    EXPECT_EQ(script.Run(), Headless::End::EndProgram);

    const ExpectedScreen& expected = Screen(c.screen);
    const int count = expected.LastTextRow(30);
    EXPECT_EQ(Rows(shot, 1, count), expected.Rows(1, count));
    EXPECT_EQ(shot.Row(count + 1), "");
    for (int row = count + 2; row < 30; ++row) ASSERT_EQ(shot.Row(row), "") << row;
    EXPECT_EQ(shot.At(1, 1).foreground, expected.foreground);
    EXPECT_EQ(shot.At(1, 1).background, expected.background);
    EXPECT_EQ(shot.At(1, 80).background, expected.background);
    EXPECT_EQ(shot.Row(30), expected.Row(30));
    EXPECT_EQ(shot.At(30, 1).foreground, expected.foreground);
    EXPECT_EQ(shot.At(30, 1).background, expected.background);
    EXPECT_EQ(Rows(later, 1, count), expected.Rows(1, count));
  }
}

}  // namespace
