// What the page's live region is told of a change of screen: the changed
// span of each row, the countdown left out but for a whole minute reached.
#include "console/browser/text_changes.h"

#include <gtest/gtest.h>

namespace console::browser {
namespace {

ScreenRows Screen(std::initializer_list<std::pair<int, std::u32string>> rows) {
  ScreenRows screen;
  for (auto& [row, text] : rows) screen[row - 1] = text;
  return screen;
}

// The countdown's cells, as the game marks them: row 2, columns 32 to 42.
TextMarks Countdown() {
  TextMarks marks;
  marks.readoutRow = 2;
  marks.readoutFirst = 32;
  marks.readoutLast = 42;
  return marks;
}

std::u32string Row2(const std::u32string& countdown) {
  return std::u32string(31, U' ') + countdown;
}

TEST(TextChanges, TellsTheChangedSpanOfEachRow) {
  const ScreenRows before = Screen({{20, U"You are standing on the shore."}, {27, U"> N"}});
  const ScreenRows after = Screen({{20, U"You are standing in a clearing."}, {27, U"> NO"}});
  EXPECT_EQ(ChangedText(before, after, {}), U"in a clearing. O");
  EXPECT_EQ(ChangedText(before, before, {}), U"");
  // A row cleared tells nothing; a row that appears tells all of itself.
  EXPECT_EQ(ChangedText(before, Screen({{27, U"> N"}}), {}), U"");
  EXPECT_EQ(ChangedText(Screen({}), Screen({{3, U"  It was a nice day.  "}}), {}),
            U"It was a nice day.");
}

TEST(TextChanges, TheCountdownIsQuietButForAWholeMinute) {
  const TextMarks marks = Countdown();
  const struct {
    std::u32string before, after, told;
  } cases[] = {
      {U"  9:58.967", U"  9:58.933", U""},         // a pass
      {U"  9:00.012", U"  8:59.979", U"8:59.979"},  // a whole minute reached
      {U"", U"  9:59.967", U""},                    // its first showing, with a new screen
      {U"  0:00.020", U"", U""},                     // gone with the screen
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChangedText(Screen({{2, Row2(c.before)}}), Screen({{2, Row2(c.after)}}), marks),
              c.told);
  }
  // Beside a changing countdown, the rest of its row is told as usual.
  EXPECT_EQ(ChangedText(Screen({{2, Row2(U"  9:58.967")}}),
                        Screen({{2, U"PAUSED" + Row2(U"  9:58.933").substr(6)}}), marks),
            U"PAUSED");
}

}  // namespace
}  // namespace console::browser
