// The screen of each turn: banner, compass, hint and the place's description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adventure/places.h"
#include "game_script.h"
#include "screen_expect.h"

namespace {

// The frame of place's turn screen, walked to from the start.
ScreenText TurnScreenIn(int place) {
  GameScript script;
  script.Start();
  script.WalkTo(place);
  const ScreenText& shot = script.SnapFrame();
  script.StopAndRun();
  return shot;
}

TEST(TurnScreen, EachPlaceShowsItsCompassAndDescription) {
  for (int place = 1; place <= Map().PlaceCount(); ++place) {
    SCOPED_TRACE("place " + std::to_string(place));
    const ScreenText shot = TurnScreenIn(place);

    const ExpectedScreen& expected = Screen("turn_place_" + std::to_string(place));
    // Rows 3 down to the one below the prompt (row 2 holds the countdown).
    const int promptRow = expected.RowOf(">");
    EXPECT_EQ(shot.Row(1), expected.Row(1));
    EXPECT_EQ(Rows(shot, 3, promptRow - 1), expected.Rows(3, promptRow - 1));
    // The prompt stands right below the description, in light grey on black.
    EXPECT_EQ(Cells(shot, promptRow, 1, 2), "> ");
    EXPECT_EQ(shot.At(promptRow, 1).foreground, expected.foreground);
    EXPECT_EQ(shot.At(promptRow, 1).background, expected.background);
  }
}

// The letters on the compass rows (14 to 16), read left to right, top down.
std::string CompassLetters(const std::vector<std::string>& rows) {
  std::string letters;
  for (const std::string& row : rows)
    for (char c : row)
      if (c >= 'A' && c <= 'Z') letters += c;
  return letters;
}

// Each place's compass shows exactly the moves that lead somewhere from it:
// on the game's own turn screen and on the screen the tests expect. The map
// has a row for every place of the game.
TEST(TurnScreen, CompassShowsTheMovesOfTheMap) {
  ASSERT_EQ(Map().PlaceCount(), PlaceCount);
  for (int place = 1; place <= Map().PlaceCount(); ++place) {
    SCOPED_TRACE("place " + std::to_string(place));
    const ScreenText shot = TurnScreenIn(place);

    const std::string letters = Map().CompassLetters(place);
    EXPECT_EQ(CompassLetters(Rows(shot, 14, 3)), letters);
    EXPECT_EQ(CompassLetters(Screen("turn_place_" + std::to_string(place)).Rows(14, 3)), letters);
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
