// Costs of the screen's hot paths: printing, the command entry's pass (its
// page copy and its frame), a whole page into a frame, and reading the screen
// back as text.
#include <benchmark/benchmark.h>

#include <string>

#include "adventure/countdown.h"
#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/frames/frame_pool.h"
#include "console/frames/shown_page.h"
#include "console/frames/page_to_frame.h"
#include "console/screen/frame.h"
#include "console/screen/screen_cells.h"

using namespace console;

namespace {

void FreshScreenMode() {
  console::ResetFlags();
  console::ResetScreen();
  SetScreenMode();
  SetColor(7, 0);
}

// Seconds per character, printed with an SI prefix (n for nanoseconds).
benchmark::Counter PerCharacter(size_t characters) {
  return benchmark::Counter(double(characters), benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

// Texts printed on one row, each from column 1: drawing alone, no scrolling.
void BM_PrintTextPerCharacter(benchmark::State& state) {
  FreshScreenMode();
  const std::string text(state.range(0), 'x');
  for (auto _ : state) {
    Locate(5, 1);
    PrintText(text, NoLineEnd);
  }
  state.counters["per_char"] = PerCharacter(text.size());
}
BENCHMARK(BM_PrintTextPerCharacter)->Arg(1)->Arg(20)->Arg(80);

// A game line with its line end on the bottom row: every line scrolls rows 1 to 29.
void BM_PrintTextScrollingLine(benchmark::State& state) {
  FreshScreenMode();
  const std::string line(state.range(0), 'x');
  Locate(29, 1);
  for (auto _ : state) PrintText(line, LineEnd);
  state.counters["per_char"] = PerCharacter(line.size());
}
BENCHMARK(BM_PrintTextScrollingLine)->Arg(60);

// A screen of text on every row, as a turn screen has, kept as page 1.
void TurnLikeScreen() {
  FreshScreenMode();
  for (int row = 1; row <= 30; ++row) PrintText(std::string(79, char('A' + row)), LineEnd);
  CopyPage(0, 1);
}

// The command entry's pass on the game thread, as the game makes it: the
// saved screen back, the echo and the countdown printed, and the frame made
// and published as Display makes it in manual display. The page copy and the
// frame copy only the rows written since (the countdown's and the echo's).
void BM_EntryPass(benchmark::State& state) {
  TurnLikeScreen();
  ResetFramePool();
  uint64_t seen = 0;
  float seconds = 59.999f;
  for (auto _ : state) {
    CopyPage(1, 0);
    Locate(22, 3);
    PrintText("GO NORTH", LineEnd);
    Locate(CountdownRow, CountdownColumn);
    seconds = seconds > 0.04f ? seconds - 0.033f : 59.999f;
    PrintFormatted(CountdownPicture, {9, seconds}, LineEnd);
    WithShownPageIfChanged(&seen, [](const Page& page) {
      if (NewestFrameIs([&page](const Frame& newest) { return FrameShowsPage(newest, page); }))
        return;
      PublishFrame([&page](Frame* frame) { PageToFrame(page, frame); });
    });
    uint64_t serial = 0;
    benchmark::DoNotOptimize(NewestFrame(&serial));
  }
  ResetFramePool();
}
BENCHMARK(BM_EntryPass);

// The saved page back after the pass wrote two rows: what the entry's
// CopyPage(1, 0) copies. (Copying whole pages between two buffers of the same
// alignment, which the game no longer does, hits a slow path of some AMD
// processors' rep movsb; this measures the copy the game makes.)
void BM_EntryCopyPage(benchmark::State& state) {
  TurnLikeScreen();
  for (auto _ : state) {
    state.PauseTiming();
    Locate(22, 3);
    PrintText("GO NORTH", LineEnd);
    Locate(CountdownRow, CountdownColumn);
    PrintFormatted(CountdownPicture, {9, 59.5}, LineEnd);
    state.ResumeTiming();
    CopyPage(1, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EntryCopyPage);

// A page to a frame where every row changed (two screens in turn): the whole
// 300 KB copy, as after ClearScreen and a new screen.
void BM_PageToFrameEveryRow(benchmark::State& state) {
  TurnLikeScreen();
  const Page first = SnapshotShownPage();
  ClearScreen();
  for (int row = 1; row <= 30; ++row) PrintText(std::string(79, char('a' + row % 26)), LineEnd);
  const Page second = SnapshotShownPage();
  Frame frame;
  bool which = false;
  for (auto _ : state) {
    PageToFrame((which = !which) ? first : second, &frame);
    benchmark::DoNotOptimize(frame.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PageToFrameEveryRow);

// The screen read back as text, as the accessible view and the tests read
// it: a whole turn-like screen, and the two rows a command entry pass
// changes (the countdown and the echo).
void BM_ReadScreenCells(benchmark::State& state) {
  FreshScreenMode();
  for (int row = 1; row <= 30; ++row) PrintText(std::string(79, char('A' + row)), LineEnd);
  console::Frame frame;
  console::PageToFrame(console::SnapshotShownPage(), &frame);
  for (auto _ : state) benchmark::DoNotOptimize(console::ReadScreenCells(frame).cells.data());
}
BENCHMARK(BM_ReadScreenCells);

void BM_ReadTwoRowsIntoCells(benchmark::State& state) {
  FreshScreenMode();
  for (int row = 1; row <= 30; ++row) PrintText(std::string(79, char('A' + row)), LineEnd);
  console::Frame frame;
  console::PageToFrame(console::SnapshotShownPage(), &frame);
  console::ScreenCells cells = console::ReadScreenCells(frame);
  for (auto _ : state) {
    console::ReadRowsInto(frame, 2, 2, &cells);
    console::ReadRowsInto(frame, 22, 22, &cells);
    benchmark::DoNotOptimize(cells.cells.data());
  }
}
BENCHMARK(BM_ReadTwoRowsIntoCells);

}  // namespace
