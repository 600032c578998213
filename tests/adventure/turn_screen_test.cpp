// The screen of each turn: banner, compass, hint and the place's description.
#include <gtest/gtest.h>

#include "game_script.h"
#include "screen_expect.h"

namespace {

struct PlaceScreen {
  int place;
  const char* compass;  // open directions, in the order N W E S
  std::vector<std::string> description;
};

const PlaceScreen PlaceScreens[] = {
    {1, "S",
     {"The sky is growing black. As the sun is blanketed over by a dark",
      "force. You feel sick to your stomach. Knowing that your time here",
      "will be longer then wished."}},
    {2, "NES", {"You are standing on the rocky surface of the island."}},
    {3, "W",
     {"A faint stench of rotten fish fills the air. A chill runs down", "your spine."}},
    {4, "NW",
     {"A few old tree's scatter the landscape. A growl sounding like",
      "a bear comes from the darkness."}},
    {5, "ES",
     {"You are standing now on the firm soul that was put here by someone",
      "hoping to grow a garden of sorts. The tree's around you start moving",
      "amd swaying. Like they are alive."}},
    {6, "NE",
     {"You've heard of stories about this place. You've heard of a creature",
      "that use to lure fools to their fate. Looks like I am one of those fools."}},
    {7, "WE",
     {"You've made your way towards a small gathering of tree's. You hear",
      "someone or something breathing a few feet away from you."}},
    {8, "NW",
     {"In a small clearing, you see the monster. It hasn't spotted you yet",
      "as it's drawing in the soil. How strange, yet simple minded being."}},
    {9, "S",
     {"You are standing at the shore of the island. You see that strangly",
      "enough, your boat has returned?"}},
};

bool Has(const char* letters, char letter) { return std::string(letters).find(letter) != std::string::npos; }

// The rows from 3 down to the prompt, as the command entry of that turn shows them.
std::vector<std::string> ExpectedTurnRows(const PlaceScreen& place) {
  std::vector<std::string> rows = BannerRows;
  rows.push_back(Has(place.compass, 'N') ? Spaces(38) + "N" : "");
  rows.push_back(CompassMiddle(Has(place.compass, 'W') ? 'W' : ' ', Has(place.compass, 'E') ? 'E' : ' '));
  rows.push_back(Has(place.compass, 'S') ? Spaces(38) + "S" : "");
  rows.insert(rows.end(), {"", "If you are stuck just type HELP.", ""});
  rows.insert(rows.end(), place.description.begin(), place.description.end());
  rows.push_back(">");
  rows.push_back("");
  return rows;
}

TEST(TurnScreen, EachPlaceShowsItsCompassAndDescription) {
  for (const PlaceScreen& place : PlaceScreens) {
    SCOPED_TRACE("place " + std::to_string(place.place));
    GameScript script;
    script.Start();
    script.WalkTo(place.place);
    const ScreenText& shot = script.SnapFrame();
    script.StopAndRun();

    EXPECT_EQ(shot.Row(1), "");
    std::vector<std::string> expected = ExpectedTurnRows(place);
    EXPECT_EQ(Rows(shot, 3, static_cast<int>(expected.size())), expected);
    // The prompt stands right below the description, in light grey on black.
    const int promptRow = 20 + static_cast<int>(place.description.size());
    EXPECT_EQ(Cells(shot, promptRow, 1, 2), "> ");
    EXPECT_EQ(shot.At(promptRow, 1).foreground, 7);
    EXPECT_EQ(shot.At(promptRow, 1).background, 0);
  }
}

// Nothing of a turn survives into the next: the same place draws the same rows.
TEST(TurnScreen, SamePlaceSameScreenOnEveryTurn) {
  GameScript script;
  script.Start();
  script.WalkTo(3);
  const ScreenText& first = script.SnapFrame();
  script.Command("xyzzy");
  script.Command("n");
  script.Command("");
  const ScreenText& later = script.SnapFrame();
  script.StopAndRun();
  EXPECT_EQ(Rows(first, 3, 28), Rows(later, 3, 28));
}

}  // namespace
