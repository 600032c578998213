// The screen's text as a screen reader reviews it, on screens made with the
// Console's own operations: every row, the countdown's current cells among
// them, and the caret where the printed text ends.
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

// Turns the model's UTF-32 into UTF-8, so that it compares with plain string literals.
std::string Narrow(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) console::AppendUtf8(c, &out);
  return out;
}

class ScreenTextModelTest : public FreshScreen {
 protected:
  void Take() { model.Take(console::ReadScreenCells(console::SnapshotShownPage())); }
  std::string Row(int row) {
    return Narrow(model.Text().substr(ScreenTextModel::OffsetOf(row, 1), console::Columns));
  }
  ScreenTextModel model;
};

TEST_F(ScreenTextModelTest, TheTextIsEveryRowAndTheCaretFollowsThePrintedTextNotTheCountdown) {
  EXPECT_EQ(model.Text().size(), size_t(console::Rows) * ScreenTextModel::OffsetOf(2, 1) - 1);
  console::SetColor(7, 0);
  console::ClearScreen();
  console::Locate(4, 1);
  console::PrintText("*---*   + E *---*", true);
  console::PrintText("> ", false);
  console::PrintText("GO", false);
  console::Locate(CountdownRow, CountdownColumn);
  console::PrintFormatted(CountdownPicture, {9, 30.25f}, true);
  Take();
  EXPECT_EQ(Row(4), "*---*   + E *---*" + std::string(63, ' ')) << "box drawing kept for review";
  EXPECT_EQ(Row(CountdownRow).substr(CountdownColumn - 1, CountdownWidth), "   9:30.250");
  EXPECT_EQ(model.Caret(), ScreenTextModel::OffsetOf(5, 5)) << "after the typed GO";
  EXPECT_EQ(model.Text()[size_t(ScreenTextModel::OffsetOf(1, 1)) + console::Columns], U'\n');

  // A screen of another size (the initial 80x25 one) is not read.
  console::ScreenCells small;
  small.rows = 25;
  small.columns = 80;
  small.cells.resize(25 * 80);
  model.Take(small);
  EXPECT_EQ(Row(4).substr(0, 5), "*---*");
}

}  // namespace
