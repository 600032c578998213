/*
 * Checks when the page on show counts as changed, and what a second thread sees of it while text
 * is printed. Each reader keeps its own number, seen, and passes it to every query; the query runs
 * the callback and returns true only if the page changed since that reader last looked. Starting
 * from 0, the first query reports any page that exists. Console state is shared by the whole
 * process, so the tests without the fixture reset it themselves.
 */
#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "console/frames/shown_page.h"
#include "console/frames/page_to_frame.h"
#include "console/screen/frame.h"
#include "support/fresh_screen.h"

using namespace console;

namespace {

struct ChangeCase {
  const char* name;
  std::function<void()> operation;
  // The operation runs with the cursor at row 29, column 1, where a line end scrolls; a case that
  // needs another row moves there itself.
  bool changesPixels;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class ChangeCounter : public FreshScreen, public ::testing::WithParamInterface<ChangeCase> {};

// The refresh thread makes a frame only when the shown page's pixels changed.
TEST_P(ChangeCounter, CountsOnlyChangesToTheShownPixels) {
  uint64_t seen = 0;
  // Brings seen up to date with the fixture's page, or the query after the operation would be true
  // for every case.
  console::WithShownPageIfChanged(&seen, [](const console::Page&) {});
  Locate(29, 1);
  ASSERT_FALSE(console::WithShownPageIfChanged(&seen, [](const console::Page&) {}));

  GetParam().operation();
  int calls = 0;
  EXPECT_EQ(console::WithShownPageIfChanged(&seen, [&](const console::Page&) { ++calls; }),
            GetParam().changesPixels);
  // The callback must agree with the returned value: one run for a change, none otherwise.
  EXPECT_EQ(calls, GetParam().changesPixels ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ChangeCounter,
    ::testing::Values(ChangeCase{"PrintedText", [] { PrintText("x", NoLineEnd); }, true},
                      ChangeCase{"EmptyText", [] { PrintText("", NoLineEnd); }, false},
                      ChangeCase{"LineEndThatScrolls", [] { PrintText("", LineEnd); }, true},
                      ChangeCase{"LineEndThatDoesNot",
                                 [] {
                                   Locate(3, 1);
                                   PrintText("", LineEnd);
                                 },
                                 false},
                      ChangeCase{"Formatted", [] { PrintFormatted("##", {1}, NoLineEnd); }, true},
                      ChangeCase{"ClearScreen", [] { ClearScreen(); }, true},
                      ChangeCase{"SetColor", [] { SetColor(1, 2); }, false},
                      ChangeCase{"SaveToPage1", [] { CopyPage(0, 1); }, false},
                      ChangeCase{"RestoreFromPage1", [] { CopyPage(1, 0); }, true},
                      ChangeCase{"SetScreenMode", [] { SetScreenMode(); }, true},
                      ChangeCase{"Error", [] { Locate(0, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownPage, NothingIsShownBeforeAnyScreenExists) {
  console::ResetConsoleState();
  uint64_t seen = 0;
  EXPECT_FALSE(console::WithShownPageIfChanged(&seen, [](const console::Page&) {}));
  EXPECT_EQ(console::SnapshotShownPage().width, 0);
}

TEST(ShownPage, TheInitialTextScreenIs80By25UntilTheModeIsSet) {
  console::ResetConsoleState();
  console::CreateInitialScreen();
  uint64_t seen = 0;
  int height = 0;
  EXPECT_TRUE(
      console::WithShownPageIfChanged(&seen, [&](const console::Page& p) { height = p.height; }));
  // 25 rows of 16 pixels make 400; the 30 rows after SetScreenMode make 480.
  EXPECT_EQ(height, 400);

  Locate(25, 1);
  PrintText("last row", NoLineEnd);
  ScreenText screen = ReadPage(console::SnapshotShownPage());
  EXPECT_EQ(screen.rows, 25);
  EXPECT_EQ(screen.Row(25), "last row");
  EXPECT_EQ(screen.At(25, 1).foreground, 7);
  Locate(26, 1);
  EXPECT_EQ(console::PendingError(), IllegalFunctionCall);
  console::ClearError();

  SetScreenMode();
  EXPECT_TRUE(
      console::WithShownPageIfChanged(&seen, [&](const console::Page& p) { height = p.height; }));
  EXPECT_EQ(height, 480);
  console::ResetConsoleState();
}

using ShownPageThreads = FreshScreen;

std::string NumberedLine(int number) { return "line " + std::to_string(number) + "."; }

// An empty row or a whole "line N.", never a part of one.
bool IsWholeLine(const std::string& row) {
  const std::string prefix = "line ";
  if (row.empty()) return true;
  if (row.size() < prefix.size() + 2 || row.compare(0, prefix.size(), prefix) != 0 ||
      row.back() != '.')
    return false;
  return std::all_of(row.begin() + prefix.size(), row.end() - 1,
                     [](unsigned char c) { return std::isdigit(c); });
}

// Another thread makes frames while the game thread prints and scrolls: every
// frame shows whole lines only, because each operation holds the screen lock.
// The printing goes on until frames were made in the middle of it.
TEST_F(ShownPageThreads, FramesMadeWhilePrintingShowWholeOperations) {
  constexpr int FramesWanted = 20, MostLines = 200000;
  std::atomic<bool> done{false};
  std::vector<console::Frame> frames;
  std::atomic<int> frameCount{0};
  std::thread refresh([&] {
    uint64_t seen = 0;
    console::Frame frame;
    for (bool last = false; !last;) {
      // Read before the query, not after: once done is seen, one more pass still picks up the last
      // lines printed.
      last = done.load();
      if (console::WithShownPageIfChanged(
              &seen, [&](const console::Page& page) { console::PageToFrame(page, &frame); })) {
        frames.push_back(frame);
        ++frameCount;
      }
    }
  });
  int line = 0;
  // At least 60 lines are printed, twice the screen's rows, so scrolling is covered. MostLines
  // ends the loop if too few frames come, and the frame count check then fails.
  while (++line < MostLines && (line <= 60 || frameCount.load() < FramesWanted))
    PrintText(NumberedLine(line), LineEnd);
  done = true;
  refresh.join();

  ASSERT_GE(frames.size(), size_t(FramesWanted));
  for (const console::Frame& frame : frames) {
    const ScreenText screen = ReadFrame(frame);
    for (int row = 1; row <= screen.rows; ++row)
      ASSERT_TRUE(IsWholeLine(screen.Row(row))) << "row " << row << ": " << screen.Row(row);
  }
  EXPECT_EQ(ReadFrame(frames.back()).Row(28), NumberedLine(line - 1));
}

}  // namespace
