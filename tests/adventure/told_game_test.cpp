// The game as the reader tells it: the real game on the headless Console,
// its frames taken by a Narrator as a view takes them (the newest frame,
// every 30 virtual ms), and what it told compared with what a listener needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adventure/places.h"
#include "console/narration/narrator.h"
#include "game_script.h"

namespace {

using console::SaidKind;
using console::Told;

// One take that told something, or one answer asked for, kept in the order the virtual clock
// reached it.
struct Heard {
  int64_t at = 0;  // virtual ms
  Told told;
};

// A narrator that takes the newest frame every 30 ms from from to to.
class Listener {
 public:
  // Only schedules the takes; they happen when the script runs. So the call comes before the run,
  // and the listener and the script must both outlive it, since the callbacks refer to them. Both
  // ends count: from 0 to 100 takes at 0, 30, 60 and 90.
  void Follow(GameScript& script, int64_t from, int64_t to) {
    for (int64_t t = from; t <= to; t += 30)
      script.Console().At(t, [this, &script, t] {
        Told told = narrator_.Take(script.Console().ShownFrame());
        // Takes that told nothing are dropped, so the last entry of heard_ is the last thing told,
        // not the last look.
        if (!told.Empty()) heard_.push_back({t, std::move(told)});
      });
  }
  // The countdown asked for at ms.
  void Ask(GameScript& script, int64_t ms) {
    // Stored at its virtual time, so the answer stands among the sayings of Follow by time,
    // whichever of the two was called first.
    script.Console().At(ms, [this, ms] { heard_.push_back({ms, narrator_.Countdown()}); });
  }
  // The whole screen as the narrator tells it at ms, stored even if empty.
  void Whole(GameScript& script, int64_t ms) {
    script.Console().At(ms, [this, ms] { heard_.push_back({ms, narrator_.Whole()}); });
  }
  const std::vector<Heard>& Heard_() const { return heard_; }

  // Every saying of one kind, in order.
  std::vector<std::string> All(SaidKind kind) const {
    std::vector<std::string> texts;
    for (const Heard& heard : heard_)
      for (const auto& saying : heard.told.sayings)
        if (saying.kind == kind) texts.push_back(saying.text);
    return texts;
  }
  // The sayings told with each new screen, joined, one string a screen.
  std::vector<std::string> Screens() const {
    std::vector<std::string> screens;
    for (const Heard& heard : heard_) {
      // The first entry opens a string even when it replaced nothing, because back() below needs
      // one to add to. Later sayings without a replacement join the screen they appeared on.
      if (heard.told.replaced || screens.empty()) screens.emplace_back();
      for (const auto& saying : heard.told.sayings) {
        // Typing and the clock depend on when the takes fall, so they are left out and a screen
        // compares equal to PlaceTold; All gives them by kind.
        if (saying.kind == SaidKind::Countdown || saying.kind == SaidKind::Echo ||
            saying.kind == SaidKind::Erased)
          continue;
        if (!screens.back().empty()) screens.back() += " | ";
        screens.back() += saying.text;
      }
    }
    return screens;
  }

 private:
  console::Narrator narrator_;
  std::vector<Heard> heard_;
};

std::string DescriptionOf(int place) {
  std::string text;
  // Places are numbered from 1 but stored from 0; place must be at least 1 and no more than the
  // number of places.
  for (std::string_view line : Places[place - 1].description) {
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

std::string ExitsOf(int place) {
  // In the order of the map's directions, 0 to 3; another order would name the wrong exits.
  static const char* const names[] = {"north", "east", "south", "west"};
  std::vector<std::string> words;
  for (int direction = 0; direction < 4; ++direction)
    if (Map().Lead(place, direction) != IslandMap::Nowhere) words.push_back(names[direction]);
  std::string text = words.size() == 1 ? "Exit: " : "Exits: ";
  // Three exits give "Exits: north, east and west.", two give "Exits: north and east.", and one
  // gives "Exit: north." with no separator.
  for (size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
  return text + ".";
}

std::string PlaceTold(int place) { return DescriptionOf(place) + " | " + ExitsOf(place) + " | >"; }

// A walk over the whole map from place 1, depth first, back along each way:
// the moves typed and the place each one reaches.
void Tour(int place, std::vector<bool>& seen, std::vector<std::pair<std::string, int>>& walk) {
  // Marked before its ways are followed, or a loop in the island would recurse without end.
  seen[place] = true;
  for (int direction = 0; direction < 4; ++direction) {
    const int to = Map().Lead(place, direction);
    // Nowhere is tested first, as it is no place to look up in seen.
    if (to == IslandMap::Nowhere || seen[to]) continue;
    walk.emplace_back(IslandMap::Words[direction], to);
    Tour(to, seen, walk);
    // The way back is typed too, so the game stands in place again before the next direction is
    // tried. This relies on each way taken leading back by its opposite move. Each new place adds
    // two moves: three places make a walk of four.
    walk.emplace_back(IslandMap::BackWords[direction], place);
  }
}

TEST(ToldGame, EveryPlaceIsItsDescriptionThenItsExitsThenThePrompt) {
  GameScript script;
  Listener listener;
  script.Start();
  // One more than the places, so that a place's number is its index.
  std::vector<bool> seen(size_t(Map().PlaceCount()) + 1, false);
  std::vector<std::pair<std::string, int>> walk;
  Tour(1, seen, walk);
  for (const auto& step : walk) script.Command(step.first);
  // Called after the commands are queued, when Time() is the end of the walk, and before the run
  // that plays them.
  listener.Follow(script, 0, script.Time());
  EXPECT_EQ(script.StopAndRun(), console::Headless::End::Stopped);

  const std::vector<std::string> screens = listener.Screens();
  ASSERT_EQ(screens.size(), walk.size() + 2);  // the introduction, place 1, then each move
  EXPECT_EQ(screens[0].rfind("It was a nice and sunny day. Upon the shores of which you had "
                             "wished to venture forth",
                             0),
            0u)
      << screens[0];
  EXPECT_EQ(screens[1], PlaceTold(1));
  for (size_t i = 0; i < walk.size(); ++i) {
    EXPECT_EQ(screens[i + 2], PlaceTold(walk[i].second)) << "after " << walk[i].first;
    for (const char* leftOut : {"Morrowvane", "Written by", "HELP", "*", "--", "+"})
      EXPECT_EQ(screens[i + 2].find(leftOut), std::string::npos) << screens[i + 2];
  }
  // Without this a place the walk missed would go unchecked unnoticed.
  for (int place = 1; place <= Map().PlaceCount(); ++place) EXPECT_TRUE(seen[size_t(place)]);
}

TEST(ToldGame, ACommandThatChangesNothingIsToldAgainAsANewScreen) {
  // A move that leads nowhere and a word the game does not know: the same
  // turn screen comes back, and it is told again, not met with silence.
  for (const char* command : {"w", "xyzzy", ""}) {
    GameScript script;
    Listener listener;
    script.Start();
    script.Command("s");  // place 2
    script.Command(command);
    listener.Follow(script, 0, script.Time());
    script.StopAndRun();
    const std::vector<std::string> screens = listener.Screens();
    // The introduction, place 1, place 2, and place 2 once more after the command.
    ASSERT_EQ(screens.size(), 4u) << command;
    EXPECT_EQ(screens[2], PlaceTold(2));
    EXPECT_EQ(screens[3], PlaceTold(2)) << command;
  }
}

TEST(ToldGame, TypingIsEchoedAndBackspaceTellsWhatItTookBack) {
  GameScript script;
  Listener listener;
  script.Start();
  script.Console().Type(script.Time(), "no \b\bq", 200);
  script.Wait(2000);
  listener.Follow(script, 0, script.Time());
  script.StopAndRun();
  EXPECT_EQ(listener.All(SaidKind::Echo), (std::vector<std::string>{"N", "O", " ", "Q"}));
  // The last character goes first: the space, then the O, which leaves N before the Q.
  EXPECT_EQ(listener.All(SaidKind::Erased), (std::vector<std::string>{" ", "O"}));
}

TEST(ToldGame, TheCountdownIsToldAtEachWholeMinuteAndWhenAsked) {
  GameScript script;
  Listener listener;
  script.Start();  // the key at 1000 ms: ten minutes from then (the tap's press)
  const int64_t limitStart = 1000;
  // Following stops with 7:30 left, so the whole minutes passed are 9, at 60 s, and 8, at 120 s.
  // The full ten at the start is not expected to be told.
  listener.Follow(script, 0, limitStart + 150 * 1000);
  listener.Ask(script, limitStart + 30 * 1000);   // 9:30 left
  listener.Ask(script, limitStart + 125 * 1000);  // 7:55 left
  script.WaitUntil(limitStart + 150 * 1000);
  script.StopAndRun();
  EXPECT_EQ(listener.All(SaidKind::Countdown),
            (std::vector<std::string>{"9 minutes 30 seconds left.", "9 minutes left.",
                                      "8 minutes left.", "7 minutes 55 seconds left."}));
}

TEST(ToldGame, HelpAnEndingAndItsPromptAreToldAsTheyCome) {
  GameScript script;
  Listener listener;
  script.Start();
  script.Command("help");
  // The help screen needs two keys before the turn screen returns.
  script.Tap('x');
  script.Tap('x');
  script.Wait(300);
  script.Command("go home");
  script.Wait(500);
  // Following ends before the key that answers the end prompt, so nothing after it is heard.
  listener.Follow(script, 0, script.Time());
  script.Tap(' ');
  script.Run();
  const std::vector<std::string> screens = listener.Screens();
  // The introduction, place 1, help, place 1 again and the ending.
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_EQ(screens[2].rfind("HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME... | "
                             "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION ",
                             0),
            0u)
      << screens[2];
  EXPECT_NE(screens[2].find("| PRESS ANY KEY..."), std::string::npos) << screens[2];
  EXPECT_EQ(screens[3], PlaceTold(1));
  EXPECT_EQ(screens[4].rfind("You run from the dark confines of the island and suddenly, you "
                             "notice the beast",
                             0),
            0u)
      << screens[4];
  EXPECT_NE(screens[4].find("soul. | Press any key to continue"), std::string::npos) << screens[4];
}

TEST(ToldGame, AQuitsEndPromptBelowThePlaceIsToldAndTheTypedLineIsNot) {
  GameScript script;
  Listener listener;
  script.Start();
  script.Command("q");
  script.Wait(500);
  listener.Follow(script, 0, script.Time());
  script.Tap(' ');
  script.Run();
  const std::vector<std::string> screens = listener.Screens();
  // The end prompt replaces nothing, so it joins place 1's string instead of opening a third.
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1], PlaceTold(1) + " | Press any key to continue");
  EXPECT_EQ(listener.All(SaidKind::Echo), std::vector<std::string>{"Q"});
}

TEST(ToldGame, AReaderThatComesLateHearsThePlaceAndTheTypedLine) {
  GameScript script;
  Listener listener;
  script.Start();
  script.Command("s");
  script.Console().Type(script.Time(), "ea", 100);
  script.Wait(500);
  listener.Follow(script, 0, script.Time());
  // Set 10 ms after the last possible take, so that its answer is the last entry heard; the wait
  // after it keeps the run going long enough to reach it.
  listener.Whole(script, script.Time() + 10);
  script.Wait(100);
  script.StopAndRun();
  const Told& late = listener.Heard_().back().told;
  EXPECT_TRUE(late.replaced);
  EXPECT_EQ(late.Joined(), DescriptionOf(2) + " " + ExitsOf(2) + " > EA");
}

}  // namespace
