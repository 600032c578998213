// The interpreter: normalising the line, the moves, and the screens that
// commands show until a fresh key.
#include <gtest/gtest.h>

#include <vector>

#include "game_script.h"
#include "screen_expect.h"

namespace {

using console::Headless;

TEST(CommandInterpreter, LinesAreUpperCasedAndTrimmedButNotSqueezed) {
  struct Case {
    const char* line;
    float place;  // after the line, typed in place 1
  };
  const Case cases[] = {
      // clang-format off
      {"s", 2},          {"S", 2},         {"   s  ", 2},     {"sOuTh", 2},
      {"go south", 2},   {" GO SOUTH ", 2}, {"go  south", 1},  {"gosouth", 1},
      {"so", 1},         {"", 1},          {"north", 1},     {"sout h", 1},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.line + "\"");
    GameScript script;
    script.Start();
    script.Command(c.line);
    const float& place = script.SnapPlace();
    EXPECT_EQ(script.StopAndRun(), Headless::End::Stopped);
    EXPECT_EQ(place, c.place);
  }
}

// Every cell of the map, from every place: a move leads one cell on (and the
// opposite move back), a move without an exit changes nothing.
TEST(CommandInterpreter, EveryMoveOfEveryPlace) {
  const IslandMap& map = Map();
  for (int place = 1; place <= map.PlaceCount(); ++place) {
    GameScript script;
    script.Start();
    script.WalkTo(place);
    struct Expect {
      const float* place;
      float value;
      std::string what;
    };
    std::vector<Expect> expects;
    for (int direction = 0; direction < 4; ++direction) {
      const int destination = map.Lead(place, direction);
      const std::string word = IslandMap::Words[direction], back = IslandMap::BackWords[direction];
      script.Command(word);
      expects.push_back({&script.SnapPlace(),
                         float(destination == IslandMap::Nowhere ? place : destination),
                         word + " from " + std::to_string(place)});
      if (destination == IslandMap::Nowhere) continue;
      script.Command(back);
      expects.push_back(
          {&script.SnapPlace(), float(place), back + " back to " + std::to_string(place)});
    }
    script.StopAndRun();
    for (const Expect& e : expects) EXPECT_EQ(*e.place, e.value) << e.what;
  }
}

// The first key press after the help screen appears is taken by WaitKey and
// drained away; only a second one ends it. The keys of the help command
// itself, still in the keyboard buffer, do not count, and nothing typed on
// the help screen reaches the next command line.
TEST(CommandInterpreter, HelpNeedsTwoFreshKeys) {
  GameScript script;
  script.Start();
  script.Command("  Help ");
  const ScreenText& shown = script.SnapPage();
  script.Tap('q');
  const ScreenText& afterOne = script.SnapPage();
  script.Tap('q');
  const ScreenText& afterTwo = script.SnapFrame();
  EXPECT_EQ(script.StopAndRun(), Headless::End::Stopped);

  const std::vector<std::string> help = Screen("help").Rows(1, 14);
  EXPECT_EQ(Rows(shown, 1, 14), help);
  EXPECT_EQ(shown.Row(2), "");  // no countdown on the help screen
  EXPECT_EQ(Rows(afterOne, 1, 14), help);
  EXPECT_EQ(afterTwo.Row(6), TitleRow());
  EXPECT_EQ(afterTwo.Row(23), ">");
}

// Screens that show a text and wait drain the keyboard buffer first, so the
// keys typed for the command do not end them; one fresh key does, and the
// game goes on in the same place.
TEST(CommandInterpreter, MessageScreensNeedOneFreshKey) {
  struct Case {
    int place;
    const char* command;
    const char* screen;  // in tests/screens
  };
  const Case cases[] = {
      {1, "i", "inventory"},
      {5, "INV", "inventory"},
      {1, "items", "inventory"},
      {1, "inventory", "inventory"},
      {1, "use flashlight", "use_flashlight"},
      {3, "Examine Flashlight", "examine_flashlight"},
      {8, "examine monster", "examine_monster"},
      {9, "return to boat", "return_to_boat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    GameScript script;
    script.Start();
    script.WalkTo(c.place);
    script.Command(c.command);
    const ScreenText& shown = script.SnapPage();
    script.Wait(5000);
    const ScreenText& stillShown = script.SnapPage();
    script.Tap(console::KeyDown);
    const ScreenText& next = script.SnapPage();
    const float& place = script.SnapPlace();
    EXPECT_EQ(script.StopAndRun(), Headless::End::Stopped);

    const ExpectedScreen& expected = Screen(c.screen);
    const int count = expected.LastTextRow() + 1;  // and the empty row below
    EXPECT_EQ(Rows(shown, 1, count), expected.Rows(1, count));
    EXPECT_EQ(Rows(stillShown, 1, count), expected.Rows(1, count));
    EXPECT_EQ(next.Row(6), TitleRow());
    EXPECT_EQ(place, c.place);
  }
}

// A command whose place does not hold, or a word the help names but the
// game does not know, ends the turn with the same place drawn again.
TEST(CommandInterpreter, CommandsThatDoNothing) {
  struct Case {
    int place;
    const char* command;
  };
  const Case cases[] = {
      // clang-format off
      {1, "examine monster"}, {9, "beat monster to death"}, {7, "examine monster"},
      {8, "return to boat"},  {8, "row home"},              {1, "row home"},
      {1, "drink"},           {1, "unlock"},                {1, "take flashlight"},
      {1, "use"},             {1, "go  home"},              {1, "examine"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.place) + ": " + c.command);
    GameScript script;
    script.Start();
    script.WalkTo(c.place);
    const ScreenText& before = script.SnapFrame();
    script.Command(c.command);
    const ScreenText& after = script.SnapFrame();
    const float& place = script.SnapPlace();
    EXPECT_EQ(script.StopAndRun(), Headless::End::Stopped);
    EXPECT_EQ(Rows(after, 3, 28), Rows(before, 3, 28));
    EXPECT_EQ(place, c.place);
  }
}

}  // namespace
