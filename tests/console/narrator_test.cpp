// The reader's rules on screens made by hand: the countdown in words, the
// compass and what is not one, text added to a screen, the pause, frames
// without a cell record. The game's own screens are told in
// tests/adventure/told_game_test.cpp.
#include "console/narration/narrator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/frames/page_to_frame.h"
#include "console/screen/page.h"
#include "console/screen/screen_draw.h"

namespace {

using console::Narrator;
using console::SaidKind;
using console::ScreenCells;
using console::Told;

ScreenCells CellsOf(const std::vector<std::string>& rows, console::TextMarks marks = {}) {
  ScreenCells cells;
  cells.rows = console::Rows;
  cells.columns = console::Columns;
  cells.cells.resize(size_t(cells.rows) * cells.columns);
  for (size_t row = 0; row < rows.size(); ++row)
    for (size_t column = 0; column < rows[row].size(); ++column)
      cells.cells[row * cells.columns + column].ch = static_cast<unsigned char>(rows[row][column]);
  cells.marks = marks;
  return cells;
}

std::string Compass(char west, char east) {
  return "*" + std::string(33, '-') + "* " + west + " + " + east + " *" + std::string(36, '-') +
         "*";
}

TEST(CountdownWords, ReadoutsInWords) {
  // clang-format off
  const struct { const char* readout; const char* words; } cases[] = {
      {"   9:59.700", "10 minutes left."},
      {"   8:59.967", "9 minutes left."},
      {"   2: 5.250", "2 minutes 5 seconds left."},
      {"   1: 0.000", "1 minute left."},
      {"   1: 1.000", "1 minute 1 second left."},
      {"   0: 9.250", "9 seconds left."},
      {"   0: 0.400", "0 seconds left."},
      {"  14:30.000", "14 minutes 30 seconds left."},
      {"%1440: 5.000", "1440 minutes 5 seconds left."},  // the overflow form keeps its number
      {" %%%:%%.%%%", "%%%:%%.%%%"},                     // no reading: the text itself
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(console::CountdownWords(c.readout), c.words) << c.readout;
}

TEST(Narrator, ACompassIsToldAsExitsAndWhatOnlyLooksLikeOneIsText) {
  // clang-format off
  const struct { std::string north, middle, south; const char* told; } cases[] = {
      {std::string(38, ' ') + "N", Compass('W', ' '), "", "Exits: north and west."},
      {"", Compass(' ', 'E'), std::string(38, ' ') + "S", "Exits: east and south."},
      {"", Compass(' ', ' '), std::string(38, ' ') + "S", "Exit: south."},
      {std::string(38, ' ') + "N", Compass('W', 'E'), std::string(38, ' ') + "S",
       "Exits: north, east, south and west."},
      // a letter off its column is no exit
      {std::string(37, ' ') + "N", Compass(' ', 'E'), "", "Exit: east."},
  };
  // clang-format on
  for (const auto& c : cases) {
    Narrator narrator;
    const std::vector<std::string> rows = {"banner", "",     c.north, c.middle, c.south,
                                           "",       "hint", "",      "Here.",  ">"};
    const Told told = narrator.Take(CellsOf(rows, {10, 3}), true);
    EXPECT_EQ(told.Joined(), std::string("Here. ") + c.told + " >") << c.middle;
  }
  // Not a compass: a letter the compass never shows, a frame that does not close.
  for (std::string row : {Compass('X', 'E'), Compass('W', 'E').substr(0, 79)}) {
    Narrator narrator;
    const Told told = narrator.Take(CellsOf({row, "", "Here."}), true);
    ASSERT_EQ(told.sayings.size(), 2u) << row;
    EXPECT_EQ(told.sayings[0].kind, SaidKind::Text);
    EXPECT_EQ(told.sayings[0].text, row);
  }
}

TEST(Narrator, AScreenToldOnceAndWhatIsAddedToItAsItComes) {
  Narrator narrator;
  Told told = narrator.Take(CellsOf({"First line", "goes on.", "", "Second."}), true);
  EXPECT_TRUE(told.replaced);
  ASSERT_EQ(told.sayings.size(), 2u);
  EXPECT_EQ(told.sayings[0].text, "First line goes on.");
  EXPECT_EQ(told.sayings[0].lines, (std::vector<std::string>{"First line", "goes on."}));
  EXPECT_EQ(told.sayings[1].text, "Second.");

  EXPECT_TRUE(narrator.Take(CellsOf({"First line", "goes on.", "", "Second."}), false).Empty());
  told = narrator.Take(CellsOf({"First line", "goes on.", "", "Second.", "", "Third."}), false);
  EXPECT_FALSE(told.replaced);
  EXPECT_EQ(told.Joined(), "Third.");
  // The same text on a screen cleared and written again is told again.
  told = narrator.Take(CellsOf({"First line", "goes on.", "", "Second.", "", "Third."}), true);
  EXPECT_TRUE(told.replaced);
  EXPECT_EQ(told.Joined(), "First line goes on. Second. Third.");
}

TEST(Narrator, TheCountdownIsQuietButForAWholeMinuteAndWhereItIsNotShownSaysSo) {
  Narrator narrator;
  const console::TextMarks marks{3, 3, 2, 32, 42};  // the caret after "> "
  const auto screen = [&](const char* readout) {
    std::string row2 = std::string(31, ' ') + readout;
    return CellsOf({"", row2, "> "}, marks);
  };
  EXPECT_EQ(narrator.Countdown().Joined(), "The time left shows at the command line.");
  // The first pass may show the whole limit, the next one just under it:
  // the same minute, nothing to tell.
  EXPECT_EQ(narrator.Take(screen("  10: 0.000"), true).Joined(), ">");
  EXPECT_TRUE(narrator.Take(screen("   9:59.967"), false).Empty());
  EXPECT_EQ(narrator.Take(screen("   1: 0.100"), true).Joined(), ">") << "a turn later";
  EXPECT_TRUE(narrator.Take(screen("   1: 0.050"), false).Empty());
  EXPECT_EQ(narrator.Countdown().Joined(), "1 minute left.");
  const Told minute = narrator.Take(screen("   0:59.990"), false);
  ASSERT_EQ(minute.sayings.size(), 1u);
  EXPECT_EQ(minute.sayings[0].kind, SaidKind::Countdown);
  EXPECT_EQ(minute.sayings[0].text, "1 minute left.");
  EXPECT_TRUE(narrator.Take(screen("   0:42.000"), false).Empty());
  EXPECT_EQ(narrator.Countdown().Joined(), "42 seconds left.");
}

TEST(Narrator, ThePauseIsToldWhenItChanges) {
  Narrator narrator;
  EXPECT_TRUE(narrator.TakePause(false).Empty());
  EXPECT_EQ(narrator.TakePause(true).Joined(), "Paused. The time runs on; any key goes on.");
  EXPECT_TRUE(narrator.TakePause(true).Empty());
  EXPECT_EQ(narrator.TakePause(false).Joined(), "Going on.");
}

TEST(Narrator, FramesAreReadByTheirRowStampsOrWithoutThemByTheirText) {
  // A frame with a record: a new screen only when every row was written anew.
  console::Frame frame;
  frame.width = console::ScreenWidth;
  frame.height = console::ScreenHeight;
  frame.pixels.assign(size_t(frame.width) * frame.height, 0);
  frame.cells.assign(size_t(console::Rows) * console::Columns, {});
  frame.rowWrites.assign(console::Rows, 1);
  const auto write = [&](int row, const std::string& text, uint64_t stamp) {
    for (size_t column = 0; column < text.size(); ++column)
      frame.cells[size_t(row - 1) * console::Columns + column] = {
          static_cast<uint8_t>(text[column]), 7, 0};
    frame.rowWrites[size_t(row - 1)] = stamp;
  };
  Narrator narrator;
  write(1, "Hello.", 2);
  EXPECT_EQ(narrator.Take(frame).Joined(), "Hello.");
  write(3, "More.", 3);
  Told told = narrator.Take(frame);
  EXPECT_FALSE(told.replaced);
  EXPECT_EQ(told.Joined(), "More.");
  frame.rowWrites.assign(console::Rows, 4);  // cleared and written again, the same text
  told = narrator.Take(frame);
  EXPECT_TRUE(told.replaced);
  EXPECT_EQ(told.Joined(), "Hello. More.");

  // Without a record (the pixels alone): a screen that keeps no row of
  // text of the last is new.
  const auto bare = [](const std::vector<std::string>& rows) {
    console::Page page =
        console::MakePage(console::ScreenWidth, console::ScreenHeight, 7, 0, console::Rows - 1);
    for (size_t row = 0; row < rows.size(); ++row)
      for (size_t column = 0; column < rows[row].size(); ++column)
        console::DrawCharacter(page, int(row) + 1, int(column) + 1,
                               static_cast<uint8_t>(rows[row][column]));
    console::Frame made;
    console::PageToFrame(page, &made);
    made.cells.clear();
    made.rowWrites.clear();
    return made;
  };
  Narrator byText;
  told = byText.Take(bare({"Hello."}));
  EXPECT_TRUE(told.replaced);
  EXPECT_EQ(told.Joined(), "Hello.");
  told = byText.Take(bare({"Hello.", "", "More."}));
  EXPECT_FALSE(told.replaced);
  EXPECT_EQ(told.Joined(), "More.");
  told = byText.Take(bare({"Other."}));
  EXPECT_TRUE(told.replaced);
  EXPECT_EQ(told.Joined(), "Other.");
}

// A frame with a cell record, written row by row, each write a new stamp.
class RecordedFrame {
 public:
  RecordedFrame() {
    frame_.width = console::ScreenWidth;
    frame_.height = console::ScreenHeight;
    frame_.pixels.assign(size_t(frame_.width) * frame_.height, 0);
    frame_.cells.assign(size_t(console::Rows) * console::Columns, {});
    frame_.rowWrites.assign(console::Rows, 0);
  }
  // Writes text from column 1 (the rest of the row left as it was).
  RecordedFrame& Write(int row, const std::string& text, int column = 1) {
    for (size_t i = 0; i < text.size(); ++i)
      frame_.cells[size_t(row - 1) * console::Columns + (column - 1) + i] = {
          static_cast<uint8_t>(text[i]), 7, 0};
    frame_.rowWrites[size_t(row - 1)] = ++stamp_;
    return *this;
  }
  RecordedFrame& Clear() {  // every row written anew
    frame_.cells.assign(frame_.cells.size(), {});
    for (uint64_t& stamp : frame_.rowWrites) stamp = ++stamp_;
    return *this;
  }
  RecordedFrame& Marks(console::TextMarks marks) {
    frame_.marks = marks;
    return *this;
  }
  const console::Frame& Get() const { return frame_; }

 private:
  console::Frame frame_;
  inline static uint64_t stamp_ = 0;
};

TEST(Narrator, AFrameThatChangedOnlyTheReadoutIsToldAsAReadingOfTheWholeScreenIs) {
  // Each frame is taken twice: by its row stamps, where a change of the
  // readout alone is not read again, and as cells read whole; the two tell
  // the same, step by step.
  const console::TextMarks entry{3, 3, 2, 32, 42};  // the caret after "> "
  RecordedFrame frame;
  Narrator byStamps, whole;
  const auto take = [&](bool newScreen) {
    const Told told = byStamps.Take(frame.Get());
    const Told reference = whole.Take(console::ReadScreenCells(frame.Get()), newScreen);
    EXPECT_EQ(told.replaced, reference.replaced);
    EXPECT_EQ(told.Joined(), reference.Joined());
    return told.Joined();
  };
  frame.Clear().Marks(entry).Write(1, "A message.").Write(2, "   9: 0.050", 32).Write(3, "> ");
  EXPECT_EQ(take(true), "A message. >");
  frame.Write(2, "   9: 0.017", 32);
  EXPECT_EQ(take(false), "");
  frame.Write(2, "   8:59.983", 32);
  EXPECT_EQ(take(false), "9 minutes left.");
  frame.Write(2, "   8:59.950", 32);
  EXPECT_EQ(take(false), "");
  // Beside the digits, on their row: new text, told.
  frame.Write(2, "Hurry!").Write(2, "   8:59.917", 32);
  EXPECT_EQ(take(false), "Hurry!");
  // The caret moved with a letter typed.
  frame.Marks({3, 4, 2, 32, 42}).Write(3, "> N").Write(2, "   8:59.883", 32);
  EXPECT_EQ(take(false), "N");
  // The readout's cells moved: read again.
  frame.Marks({3, 4, 2, 31, 41}).Write(2, "   8:59.850 ", 31);
  EXPECT_EQ(take(false), "");

  // A place drawn in part, its prompt not yet shown: nothing is told, the
  // minute neither, until the prompt comes.
  frame.Clear().Marks({}).Write(4, Compass('W', 'E')).Write(6, "A hint.").Write(8, "Here.");
  EXPECT_EQ(take(true), "");
  frame.Marks({9, 1, 2, 32, 42}).Write(2, "   7: 0.050", 32);
  EXPECT_EQ(take(false), "");
  frame.Write(2, "   7: 0.010", 32);
  EXPECT_EQ(take(false), "");
  frame.Write(2, "   6:59.990", 32);
  EXPECT_EQ(take(false), "");
  frame.Marks({10, 3, 2, 32, 42}).Write(10, "> ").Write(2, "   6:59.950", 32);
  EXPECT_EQ(take(false), "Here. Exits: east and west. >");
  frame.Write(2, "   6: 0.010", 32);
  EXPECT_EQ(take(false), "");
  frame.Write(2, "   5:59.990", 32);
  EXPECT_EQ(take(false), "6 minutes left.");
  EXPECT_EQ(byStamps.Countdown().Joined(), "6 minutes left.");
}

}  // namespace
