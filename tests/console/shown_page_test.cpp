#include <atomic>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "console/frame.h"
#include "console/shown_page.h"
#include "support/fresh_screen.h"

namespace {

struct ChangeCase {
  const char* name;
  std::function<void()> operation;
  bool changesPixels;
};

class ChangeCounter : public FreshScreen, public ::testing::WithParamInterface<ChangeCase> {};

// The refresh thread makes a frame only when the shown page's pixels changed.
TEST_P(ChangeCounter, CountsOnlyChangesToTheShownPixels) {
  uint64_t seen = 0;
  console::WithShownPageIfChanged(&seen, [](const console::Page&) {});
  Locate(29, 1);
  ASSERT_FALSE(console::WithShownPageIfChanged(&seen, [](const console::Page&) {}));

  GetParam().operation();
  int calls = 0;
  EXPECT_EQ(console::WithShownPageIfChanged(&seen, [&](const console::Page&) { ++calls; }),
            GetParam().changesPixels);
  EXPECT_EQ(calls, GetParam().changesPixels ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ChangeCounter,
    ::testing::Values(ChangeCase{"PrintedText", [] { PrintText("x", NoLineEnd); }, true},
                      ChangeCase{"EmptyText", [] { PrintText("", NoLineEnd); }, false},
                      ChangeCase{"LineEndThatScrolls", [] { PrintText("", LineEnd); }, true},
                      ChangeCase{"LineEndThatDoesNot", [] { Locate(3, 1); PrintText("", LineEnd); }, false},
                      ChangeCase{"Formatted", [] { PrintFormatted("##", {1}, NoLineEnd); }, true},
                      ChangeCase{"ClearScreen", [] { ClearScreen(); }, true},
                      ChangeCase{"SetColor", [] { SetColor(1, 2); }, false},
                      ChangeCase{"SaveToPage1", [] { CopyPage(0, 1); }, false},
                      ChangeCase{"RestoreFromPage1", [] { CopyPage(1, 0); }, true},
                      ChangeCase{"SetScreenMode", [] { SetScreenMode(); }, true},
                      ChangeCase{"Error", [] { Locate(0, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownPage, NothingIsShownBeforeAnyScreenExists) {
  console::ResetScreen();
  uint64_t seen = 0;
  EXPECT_FALSE(console::WithShownPageIfChanged(&seen, [](const console::Page&) {}));
  EXPECT_EQ(console::SnapshotShownPage().width, 0);
}

TEST(ShownPage, TheInitialTextScreenIs80By25UntilTheModeIsSet) {
  console::ResetFlags();
  console::ResetScreen();
  console::CreateInitialScreen();
  uint64_t seen = 0;
  int height = 0;
  EXPECT_TRUE(console::WithShownPageIfChanged(&seen, [&](const console::Page& p) { height = p.height; }));
  EXPECT_EQ(height, 400);

  Locate(25, 1);
  PrintText("last row", NoLineEnd);
  ScreenText screen = ReadPage(console::SnapshotShownPage());
  EXPECT_EQ(screen.rows, 25);
  EXPECT_EQ(screen.Row(25), "last row");
  EXPECT_EQ(screen.At(25, 1).foreground, 7);
  Locate(26, 1);
  EXPECT_EQ(console::PendingError(), 5);
  console::ClearError();

  SetScreenMode();
  EXPECT_TRUE(console::WithShownPageIfChanged(&seen, [&](const console::Page& p) { height = p.height; }));
  EXPECT_EQ(height, 480);
  console::ResetScreen();
}

using ShownPageThreads = FreshScreen;

// Another thread makes frames while the game thread prints and scrolls: every
// frame shows whole lines only, because each operation holds the screen lock.
TEST_F(ShownPageThreads, FramesMadeWhilePrintingShowWholeOperations) {
  constexpr int Lines = 120;
  std::atomic<bool> done{false};
  std::atomic<int> frames{0}, badFrames{0};
  std::thread refresh([&] {
    uint64_t seen = 0;
    console::Frame frame;
    const std::regex wholeLine("(line [0-9]+)?");
    for (bool last = false; !last;) {
      last = done.load();
      if (!console::WithShownPageIfChanged(&seen, [&](const console::Page& page) {
            console::PageToFrame(page, &frame);
          }))
        continue;
      ++frames;
      const ScreenText screen = ReadFrame(frame);
      for (int row = 1; row <= screen.rows; ++row)
        if (!std::regex_match(screen.Row(row), wholeLine)) ++badFrames;
    }
  });
  while (frames.load() == 0) std::this_thread::yield();
  for (int line = 1; line <= Lines; ++line) {
    PrintText("line " + std::to_string(line), LineEnd);
    std::this_thread::yield();
  }
  done = true;
  refresh.join();

  EXPECT_GT(frames.load(), 1);
  EXPECT_EQ(badFrames.load(), 0);
  EXPECT_EQ(Shown().Row(28), "line " + std::to_string(Lines));
}

}  // namespace
