// The command entry: echo, editing, discarded keys, the countdown and the
// time-out.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "adventure/console_steps.h"
#include "adventure/countdown.h"
#include "adventure/game_state.h"
#include "adventure/timed_command.h"
#include "console/frames/frame_pool.h"
#include "game_script.h"
#include "screen_expect.h"

namespace {

constexpr int PromptRow = 22;

// What one command entry left behind.
struct Entry {
  std::optional<std::string> returned;  // unset when the entry never returned
  int rowAfter = 0, columnAfter = 0;
  std::string leftoverKey;  // ReadKey right after the entry
};

// A game that reads one line after a prompt on row 22, with secondsLeft on
// the clock, and records in entry what the entry left behind.
std::function<void()> ReadOneLine(Entry& entry, double secondsLeft = 600) {
  return [&entry, secondsLeft] {
    SetScreenMode();
    SetColor(7, 0);
    ClearScreen();
    Locate(PromptRow, 1);
    PrintText("> ", NoLineEnd);
    Deadline = RunClockSeconds() + secondsLeft;
    entry.returned = ReadTimedCommand();
    entry.rowAfter = CursorRow();
    entry.columnAfter = CursorColumn();
    entry.leftoverKey = ReadKey();
    for (;;) WaitKey();  // the run ends once the script is played
  };
}

// Taps each code 100 ms apart from 100 ms on; returns the time after them.
int64_t TapAll(console::Headless& console, const std::vector<int32_t>& codes, int64_t from = 100) {
  for (int32_t code : codes) {
    console.Tap(from, code);
    from += 100;
  }
  return from;
}

std::vector<int32_t> Codes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(TimedCommand, EditsTheLine) {
  using namespace console;
  struct Case {
    const char* name;
    std::vector<int32_t> codes;  // Enter follows
    std::string returned;
  };
  const Case cases[] = {
      {"small letters come back in capitals", Codes("go north"), "GO NORTH"},
      {"capitals stay", Codes("GO North"), "GO NORTH"},
      {"spaces stay exactly as typed", Codes("  go  n "), "  GO  N "},
      {"backspace removes the last character", Codes("ab\bc"), "AC"},
      {"backspace on an empty line", Codes("\b\bx\b\by"), "Y"},
      {"empty line", {}, ""},
      {"digits and punctuation are ignored", Codes("n1?.,-e9"), "NE"},
      {"tab, escape, arrows, function and modifier keys are ignored",
       {'w', KeyTab, KeyEscape, KeyLeft, KeyUp, KeyF1, KeyDelete, KeyLeftShift, KeyCapsLock, 'e'},
       "WE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entry entry;
    console::Headless console;
    const int64_t enterMs = TapAll(console, c.codes);
    console.StopAt(TapAll(console, {KeyEnter}, enterMs) + 1000);
    console.Run(ReadOneLine(entry));
    ASSERT_TRUE(entry.returned.has_value());
    EXPECT_EQ(*entry.returned, c.returned);
  }
}

// The line is shown in capitals as it is typed, with no trace of what
// Backspace removed, and the entry ends below the countdown with the
// presses left in the keyboard buffer.
TEST(TimedCommand, EchoesAfterThePromptAndLeavesTheBufferFull) {
  Entry entry;
  GameScript script;
  script.WaitUntil(TapAll(script.Console(), Codes("look")));
  const ScreenText& typed = script.SnapFrame();
  script.WaitUntil(TapAll(script.Console(), Codes("\b\b"), script.Time()));
  const ScreenText& erased = script.SnapFrame();
  TapAll(script.Console(), {console::KeyEnter}, script.Time());
  script.Wait(1000);
  script.StopAndRun(ReadOneLine(entry));

  EXPECT_EQ(typed.Row(PromptRow), "> LOOK");
  EXPECT_EQ(erased.Row(PromptRow), "> LO");
  ASSERT_TRUE(entry.returned.has_value());
  EXPECT_EQ(entry.rowAfter, 3);
  EXPECT_EQ(entry.columnAfter, 1);
  EXPECT_EQ(entry.leftoverKey, "l");
}

// After "> " at column 3 a 78-character line fits; a 79-character one starts
// at column 1 of the next row, and past 80 it wraps there.
TEST(TimedCommand, LongLineMovesToTheNextRowAndBack) {
  Entry entry;
  GameScript script;
  script.WaitUntil(TapAll(script.Console(), Codes(std::string(79, 'a'))));
  const ScreenText& moved = script.SnapFrame();
  script.WaitUntil(TapAll(script.Console(), {'\b'}, script.Time()));
  const ScreenText& fits = script.SnapFrame();
  script.WaitUntil(TapAll(script.Console(), Codes("bcd"), script.Time()));
  const ScreenText& wrapped = script.SnapFrame();
  script.StopAndRun(ReadOneLine(entry));

  EXPECT_EQ(moved.Row(PromptRow), ">");
  EXPECT_EQ(moved.Row(PromptRow + 1), std::string(79, 'A'));
  EXPECT_EQ(fits.Row(PromptRow), "> " + std::string(78, 'A'));
  EXPECT_EQ(fits.Row(PromptRow + 1), "");
  EXPECT_EQ(wrapped.Row(PromptRow + 1), std::string(78, 'A') + "BC");
  EXPECT_EQ(wrapped.Row(PromptRow + 2), "D");
}

// The countdown on row 2 from column 32: the time left split into minutes and
// seconds. How each field is padded is the picture's own, tested with it.
TEST(TimedCommand, CountdownText) {
  struct Case {
    double remaining;
    const char* shown;
  };
  // Ten minutes, just under them, a whole minute and under a second.
  const Case cases[] = {
      {600, "  10: 0.000"},
      {599.7, "   9:59.700"},
      {60, "   1: 0.000"},
      {0.4, "   0: 0.400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Entry entry;
    GameScript script;
    // The first pass runs at once; its Display waits for the refresh pass,
    // and meanwhile the page holds what that pass composed.
    script.WaitUntil(10);
    const ScreenText& shot = script.SnapPage();
    script.StopAndRun(ReadOneLine(entry, c.remaining));
    EXPECT_EQ(Cells(shot, CountdownRow, CountdownColumn - 1, CountdownWidth + 2),
              std::string(" ") + c.shown + " ");
    EXPECT_EQ(shot.At(2, 35).foreground, Screen("turn_place_1").Colours(2, 35).foreground);
  }
}

// Time runs out in the first pass (the deadline has passed already) or in
// the pass that reads Enter: either way the game ends with the time-out and
// the line is dropped. With time left the same Enter returns.
TEST(TimedCommand, TimeOutWinsOverEnterInItsPass) {
  struct Case {
    const char* name;
    double secondsLeft;
    bool timesOut;
  };
  const Case cases[] = {
      {"deadline passed before the entry", -30, true},
      {"deadline exactly at the entry", 0, true},
      {"Enter read in the pass in which time runs out", 0.020, true},
      {"time left", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entry entry;
    GameScript script;
    script.Console().Tap(10, console::KeyEnter);
    script.WaitUntil(2000);
    const ScreenText& shot = script.SnapPage();
    script.Tap('k');
    const auto end = script.StopAndRun(ReadOneLine(entry, c.secondsLeft));

    EXPECT_EQ(entry.returned.has_value(), !c.timesOut);
    if (!c.timesOut) continue;
    EXPECT_EQ(end, console::Headless::End::EndProgram);
    const ExpectedScreen& timedOut = Screen("ending_timed_out");
    EXPECT_EQ(Rows(shot, 1, 3), timedOut.Rows(1, 3));
    EXPECT_EQ(shot.Row(PromptRow), "");
    EXPECT_EQ(shot.Row(30), timedOut.Row(30));
    EXPECT_EQ(shot.At(1, 1).foreground, timedOut.foreground);
    EXPECT_EQ(shot.At(30, 1).foreground, timedOut.foreground);
    EXPECT_EQ(shot.At(30, 1).background, timedOut.background);
  }
}

// Every frame the entry makes stays on screen for a while, and none shows the
// time up: the pass in which time runs out goes to the time-out's text
// without being shown. Frames are looked at every virtual millisecond, so a
// frame that a gap in the serials skips was replaced at the instant it came.
TEST(TimedCommand, ThePassInWhichTimeRunsOutIsNeverShown) {
  Entry entry;
  GameScript script;
  struct Seen {
    uint64_t serial;
    ScreenText text;
  };
  std::vector<Seen> seen;
  for (int64_t ms = 1; ms < 900; ++ms) {
    script.Console().At(ms, [&seen] {
      uint64_t serial = 0;
      const console::Frame* frame = console::NewestFrame(&serial);
      if (frame && (seen.empty() || seen.back().serial != serial))
        seen.push_back({serial, ReadFrame(*frame)});
    });
  }
  script.WaitUntil(900);
  script.Tap('k');
  script.StopAndRun(ReadOneLine(entry, 0.5));

  ASSERT_GE(seen.size(), 3u);
  const std::string timeOutFirstRow = Screen("ending_timed_out").Row(1);
  size_t timeOut = 0;  // the first frame with the time-out's text
  while (timeOut < seen.size() && seen[timeOut].text.Row(1) != timeOutFirstRow) ++timeOut;
  ASSERT_LT(timeOut, seen.size()) << "no time-out frame";
  ASSERT_GE(timeOut, 10u) << "too few frames of the entry";
  for (size_t i = 1; i < seen.size(); ++i)
    EXPECT_EQ(seen[i].serial, seen[i - 1].serial + 1) << "a frame never stood on screen";
  for (size_t i = 0; i < timeOut; ++i) {
    const std::string countdown =
        Cells(seen[i].text, CountdownRow, CountdownColumn, CountdownWidth);
    EXPECT_EQ(seen[i].text.Row(PromptRow), ">");
    EXPECT_EQ(countdown.find('-'), std::string::npos) << countdown;
    EXPECT_NE(countdown, "   0: 0.000");
  }
}

// An echo that reaches the bottom of the print-scroll region (row 29) scrolls
// it through its line end, as any printing does; the countdown is then drawn
// on the scrolled frame, and once the line is shorter the next pass starts
// again from the saved screen, with nothing of the scroll left.
TEST(TimedCommand, EchoLongEnoughToScrollTheRegion) {
  Entry entry;
  GameScript script;
  // After "> " on row 22 a line of more than 78 moves to row 23; seven full
  // rows reach row 29, and the line end after them scrolls rows 1 to 29.
  const int fullRows = 29 - PromptRow;
  script.WaitUntil(TapAll(script.Console(), Codes(std::string(80 * fullRows, 'a'))) + 200);
  const ScreenText& scrolled = script.SnapFrame();
  script.WaitUntil(TapAll(script.Console(), Codes(std::string(80, '\b')), script.Time()) + 200);
  const ScreenText& back = script.SnapFrame();
  script.StopAndRun(ReadOneLine(entry));

  const std::string fullRow(80, 'A');
  EXPECT_EQ(scrolled.Row(1), "");  // row 2 held no countdown when it scrolled
  EXPECT_EQ(Cells(scrolled, 2, 36, 1), ":") << scrolled.Row(2);
  EXPECT_EQ(scrolled.Row(PromptRow - 1), ">");
  for (int row = PromptRow; row < PromptRow + fullRows; ++row)
    EXPECT_EQ(scrolled.Row(row), fullRow) << row;
  EXPECT_EQ(Rows(scrolled, 29, 2), (std::vector<std::string>{"", ""}));

  EXPECT_EQ(back.Row(PromptRow - 1), "");
  EXPECT_EQ(Cells(back, 2, 36, 1), ":") << back.Row(2);
  EXPECT_EQ(back.Row(PromptRow), ">");
  for (int row = PromptRow + 1; row < PromptRow + fullRows; ++row)
    EXPECT_EQ(back.Row(row), fullRow) << row;
  EXPECT_EQ(Rows(back, 29, 2), (std::vector<std::string>{"", ""}));
}

// Counted on the clock that does not wrap, the countdown runs on smoothly
// past midnight and the limit still ends the game.
TEST(TimedCommand, CountdownAcrossMidnight) {
  Entry entry;
  GameScript script(86400 - 2);
  script.WaitUntil(3000);
  const ScreenText& afterMidnight = script.SnapFrame();
  script.WaitUntil(4900);
  const ScreenText& lastTenth = script.SnapFrame();
  script.WaitUntil(5200);
  const ScreenText& end = script.SnapPage();
  script.Tap('k');
  script.StopAndRun(ReadOneLine(entry, 5));

  // Each frame is the last pass before the snap, up to one pass earlier.
  EXPECT_EQ(Cells(afterMidnight, CountdownRow, CountdownColumn, 9), "   0: 2.0");
  EXPECT_EQ(Cells(lastTenth, CountdownRow, CountdownColumn, 9), "   0: 0.1");
  EXPECT_EQ(end.Row(1), Screen("ending_timed_out").Row(1));
  EXPECT_FALSE(entry.returned.has_value());
}

// Keys pressed before an entry never reach its line: here the codes typed
// right after an Enter, still queued when the next entry begins.
TEST(TimedCommand, KeysQueuedBeforeTheEntryAreDiscarded) {
  GameScript script;
  script.Start();
  script.Console().Type(1517, "s\rab", 10);
  script.WaitUntil(2500);
  const ScreenText& nextEntry = script.SnapFrame();
  script.StopAndRun();
  const ExpectedScreen& place2 = Screen("turn_place_2");
  EXPECT_EQ(nextEntry.Row(21), place2.Row(21));  // the prompt row, nothing echoed
  EXPECT_EQ(nextEntry.Row(20), place2.Row(20));
}

// A limit that runs out while a screen waits for its keys takes effect in the
// next entry, also when the clock has passed midnight in the meantime.
TEST(TimedCommand, LimitRunningOutOnTheHelpScreenEndsTheNextEntry) {
  for (double timeOfDay : {Noon, 86400.0 - 300}) {
    SCOPED_TRACE(timeOfDay);
    GameScript script(timeOfDay);
    script.Start();
    script.Command("h");
    script.WaitUntil(700000);
    const ScreenText& help = script.SnapPage();
    script.Tap('a');
    script.Tap('b');
    const ScreenText& end = script.SnapPage();
    script.Tap('k');
    EXPECT_EQ(script.Run(), console::Headless::End::EndProgram);
    EXPECT_EQ(help.Row(1), Screen("help").Row(1));
    EXPECT_EQ(Rows(end, 1, 2), Screen("ending_timed_out").Rows(1, 2));
    EXPECT_EQ(end.Row(30), EndPrompt());
  }
}

}  // namespace
