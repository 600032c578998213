// The five ways the game ends, each with its end prompt on row 30.
#include <gtest/gtest.h>

#include <vector>

#include "game_script.h"
#include "screen_expect.h"

namespace {

using console::Headless;

const std::string EndPrompt = "Press any key to continue";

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

    EXPECT_EQ(Rows(shot, 3, 11), BannerRows);
    EXPECT_EQ(shot.Row(20), "The sky is growing black. As the sun is blanketed over by a dark");
    EXPECT_EQ(shot.Row(30), EndPrompt);
    EXPECT_EQ(shot.At(30, 1).foreground, 7);
    EXPECT_EQ(shot.At(30, 1).background, 0);
    EXPECT_EQ(later.Row(30), EndPrompt);  // keys typed for the command do not end it
  }
}

const std::vector<std::string> MonsterSlain = {
    "You tightly grip the flashlight and without making a sound",
    "and swolling all your fear. You beat the monster to death.",
    "Before it could react, the beast has been defeated. You calm",
    "yourself down and make way to the shore to where your boat",
    "rests. Leaving the blood soaked flashlight behind and you",
    "return home. Not mentioning what had happened that fateful",
    "night."};
const std::vector<std::string> RowedHome = {
    "You push the boat out into the lake. As you begin rowing back",
    "you notice the glimmering eye's of the monster that calls the",
    "island home. God only knows what it would have done to you."};
const std::vector<std::string> Devoured = {
    "You run from the dark confines of the island and suddenly, you",
    "notice the beast not far behind. You reach the shoreline and only",
    "to find that the boat is gone. Just then, the monster drags you",
    "back into the darkness. To where it devours your flesh and soul."};

// The three endings in green on black, their text kept above the green
// prompt until a fresh key.
TEST(Endings, ActionEndingsInGreen) {
  struct Case {
    const char* name;
    int place;
    const char* messageFirst;  // a command whose message screen comes first, or nullptr
    const char* command;
    const std::vector<std::string>& rows;
  };
  const Case cases[] = {
      {"monster slain", 8, nullptr, "beat monster to death", MonsterSlain},
      {"rowed home", 9, nullptr, "ROW HOME", RowedHome},
      {"rowed home after sitting in the boat", 9, "return to boat", "row home", RowedHome},
      {"devoured in place 1", 1, nullptr, "go home", Devoured},
      {"devoured on the shore", 9, nullptr, "  Go Home", Devoured},
      {"devoured in the clearing", 8, nullptr, "go home", Devoured},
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

    const int count = static_cast<int>(c.rows.size());
    EXPECT_EQ(Rows(shot, 1, count), c.rows);
    EXPECT_EQ(shot.Row(count + 1), "");
    for (int row = count + 2; row < 30; ++row) ASSERT_EQ(shot.Row(row), "") << row;
    EXPECT_EQ(shot.At(1, 1).foreground, 2);
    EXPECT_EQ(shot.At(1, 1).background, 0);
    EXPECT_EQ(shot.At(1, 80).background, 0);
    EXPECT_EQ(shot.Row(30), EndPrompt);
    EXPECT_EQ(shot.At(30, 1).foreground, 2);
    EXPECT_EQ(shot.At(30, 1).background, 0);
    EXPECT_EQ(Rows(later, 1, count), c.rows);
  }
}

}  // namespace
