// What the accessible view tells a screen reader from frame to frame, on
// screens made with the Console's own operations.
#include "console/access/screen_text_model.h"

#include <gtest/gtest.h>

#include <string>

#include "adventure/countdown.h"
#include "console/console.h"
#include "console/frames/shown_page.h"
#include "console/screen/cp437_unicode.h"
#include "support/fresh_screen.h"

namespace {

using console::access::ScreenTextModel;
using console::access::TextChange;

std::string Narrow(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) console::AppendUtf8(c, &out);
  return out;
}

class ScreenTextModelTest : public FreshScreen {
 protected:
  std::vector<TextChange> Take() {
    const auto changes = model.Take(console::ReadScreenCells(console::SnapshotShownPage()));
    caretMoved = changes.caretMoved;
    return changes.changes;
  }
  // The command entry's pass: the saved screen, the echo, the countdown.
  void Pass(const std::string& typed, float minutes, float seconds) {
    console::CopyPage(1, 0);
    console::Locate(5, 3);
    console::PrintText(typed, true);
    console::Locate(CountdownRow, CountdownColumn);
    console::PrintFormatted(CountdownPicture, {minutes, seconds}, true);
  }
  ScreenTextModel model;
  bool caretMoved = false;
};

TEST_F(ScreenTextModelTest, NewTextEndsAtTheCaretAndTheCountdownIsQuietButCurrent) {
  console::SetColor(7, 0);
  console::ClearScreen();
  console::PrintText("", true);
  console::PrintText("Hello there.", true);
  console::PrintText("", true);
  auto changes = Take();
  ASSERT_EQ(changes.size(), 1u);
  // Up to the caret, where the empty line after it was printed: (3, 1).
  EXPECT_EQ(Narrow(changes[0].inserted), "Hello there." + std::string(68, ' ') + "\n");
  EXPECT_EQ(changes[0].offset, ScreenTextModel::OffsetOf(2, 1));
  EXPECT_TRUE(changes[0].removed.empty());
  EXPECT_EQ(model.Caret(), ScreenTextModel::OffsetOf(3, 1));
  EXPECT_TRUE(caretMoved);

  console::Locate(5, 1);
  console::PrintText("> ", false);
  console::CopyPage(0, 1);
  Pass("", 9, 59.9f);
  changes = Take();
  ASSERT_EQ(changes.size(), 1u) << "the countdown's first showing is quiet";
  EXPECT_EQ(Narrow(changes[0].inserted), "> ");
  EXPECT_EQ(model.Caret(), ScreenTextModel::OffsetOf(5, 3)) << "after the prompt, not the countdown";

  Pass("", 9, 59.5f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Narrow(model.Text().substr(ScreenTextModel::OffsetOf(CountdownRow, CountdownColumn), CountdownWidth)), "   9:59.500");

  Pass("N", 9, 59.4f);
  changes = Take();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(Narrow(changes[0].inserted), "N ") << "a lone echo comes with the blank under the caret";
  EXPECT_EQ(changes[0].offset, ScreenTextModel::OffsetOf(5, 3));
  EXPECT_EQ(model.Caret(), ScreenTextModel::OffsetOf(5, 4));

  Pass("N", 9, 0.001f);
  EXPECT_TRUE(Take().empty());
  Pass("N", 8, 59.97f);
  changes = Take();
  ASSERT_EQ(changes.size(), 1u) << "a whole minute reached is said once";
  EXPECT_EQ(Narrow(changes[0].inserted), "8:59.970");
  Pass("N", 8, 59.9f);
  EXPECT_TRUE(Take().empty());

  Pass("", 8, 59.8f);  // Backspace
  changes = Take();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(Narrow(changes[0].removed), "N");
  EXPECT_TRUE(changes[0].inserted.empty());
}

// A move between two places: what changed is told, each changed line whole;
// the unchanged lines between (a banner, a hint) are not told again.
TEST_F(ScreenTextModelTest, AMoveTellsChangedLinesWholeAndTheNewTextUpToThePrompt) {
  const auto place = [&](const char* north, const char* east, const char* first,
                         const char* second) {
    console::SetColor(7, 0);
    console::ClearScreen();
    console::Locate(6, 30);
    console::PrintText("Banner", false);
    console::Locate(16, 39);
    console::PrintText(north, false);
    console::Locate(17, 1);
    console::PrintText(std::string("*---*   +") + east + " *---*", false);
    console::Locate(19, 1);
    console::PrintText("If you are stuck just type HELP.", false);
    console::Locate(21, 1);
    console::PrintText(first, true);
    console::PrintText(second, true);
    console::PrintText("> ", false);
  };
  place("N", " E", "You are on the beach. The sea", "is cold.");
  Take();
  place("", "  ", "You are in a wood. The trees", "are tall.");
  auto changes = Take();
  std::vector<std::string> told;
  for (const TextChange& change : changes)
    if (!change.inserted.empty()) told.push_back(Narrow(change.inserted));
  ASSERT_EQ(told.size(), 2u) << ::testing::PrintToString(told);
  EXPECT_EQ(told[0], "*---*   +   *---*") << "a changed compass line, whole, on its own";
  EXPECT_EQ(told[1], "You are in a wood. The trees" + std::string(52, ' ') + "\nare tall." +
                         std::string(71, ' ') + "\n> ")
      << "from the first new line to the caret, after the prompt";
  for (const std::string& text : told) EXPECT_EQ(text.find("Banner"), std::string::npos);
  for (const std::string& text : told) EXPECT_EQ(text.find("HELP"), std::string::npos);

  // Descriptions of one length: the prompt's row is unchanged, and the text
  // is still carried on to the caret.
  place("", "  ", "You are in a cave. The rocks", "are wet..");
  changes = Take();
  ASSERT_EQ(changes.back().inserted.back(), U' ');
  EXPECT_EQ(changes.back().offset + int(changes.back().inserted.size()), model.Caret());
}

// An ending (or the first turn screen): paragraphs between rows that were
// blank before and stay blank. Those rows do not cut the text: it is told
// as one insertion up to the caret, not line by line.
TEST_F(ScreenTextModelTest, UnchangedBlankRowsDoNotCutNewTextOffTheCaret) {
  console::SetColor(7, 0);
  console::ClearScreen();
  console::Locate(12, 1);
  console::PrintText("> ", false);
  Take();
  console::ClearScreen();
  console::Locate(3, 1);
  console::PrintText("The monster is dead.", true);
  console::PrintText("", true);
  console::PrintText("You row home.", true);
  console::PrintText("", true);
  console::PrintText("", true);
  console::PrintText("Press any key to continue", false);
  const auto changes = Take();
  std::vector<std::string> told;
  for (const TextChange& change : changes)
    if (!change.inserted.empty()) told.push_back(Narrow(change.inserted));
  const std::string blank(80, ' ');
  ASSERT_EQ(told, (std::vector<std::string>{
                      "The monster is dead." + std::string(60, ' ') + "\n" + blank + "\n" +
                      "You row home." + std::string(67, ' ') + "\n" + blank + "\n" + blank +
                      "\nPress any key to continue"}));
  EXPECT_EQ(changes.back().offset + int(changes.back().inserted.size()), model.Caret());
}

TEST_F(ScreenTextModelTest, WholeScreenRunsFromTheFirstCharacterToTheCaret) {
  console::SetColor(7, 0);
  console::ClearScreen();
  console::Locate(3, 5);
  console::PrintText("Two", true);
  console::PrintText("lines", false);
  console::Locate(CountdownRow, CountdownColumn);
  console::PrintFormatted(CountdownPicture, {9, 30}, true);  // left out
  Take();
  const std::vector<TextChange> whole = model.Whole();
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].offset, ScreenTextModel::OffsetOf(3, 5));
  EXPECT_EQ(Narrow(whole[0].inserted), "Two" + std::string(73, ' ') + "\nlines");
  EXPECT_EQ(whole[0].removed, whole[0].inserted);
}

TEST(LeadingNumber, ReadsTheMinutesOfTheCountdown) {
  EXPECT_EQ(console::access::LeadingNumber(U"   9:59.500"), 9);
  EXPECT_EQ(console::access::LeadingNumber(U" 10: 0.000"), 10);
  EXPECT_EQ(console::access::LeadingNumber(U"%1450:00.000"), 1450);
  EXPECT_EQ(console::access::LeadingNumber(U"   "), -1);
}

}  // namespace
