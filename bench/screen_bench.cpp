// Costs of the screen's hot paths: printing, the page copy of every command
// entry pass, turning a page into a frame (into one frame kept hot, and
// published to the frame pool while a reader pins the newest, as the refresh
// thread and the window do), and reading the screen back as text.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/frames/frame_pool.h"
#include "console/frames/shown_page.h"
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

void BM_CopyPage(benchmark::State& state) {
  FreshScreenMode();
  CopyPage(0, 1);
  for (auto _ : state) {
    CopyPage(1, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyPage);

void BM_PageToFrame(benchmark::State& state) {
  FreshScreenMode();
  for (int row = 1; row <= 30; ++row) PrintText(std::string(79, char('A' + row)), LineEnd);
  const console::Page page = console::SnapshotShownPage();
  console::Frame frame;
  for (auto _ : state) {
    console::PageToFrame(page, &frame);
    benchmark::DoNotOptimize(frame.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PageToFrame);

void BM_PageToFrameInThePool(benchmark::State& state) {
  FreshScreenMode();
  for (int row = 1; row <= 30; ++row) PrintText(std::string(79, char('A' + row)), LineEnd);
  console::Page page = console::SnapshotShownPage();
  console::ResetFramePool();
  uint8_t mark = 0;
  for (auto _ : state) {
    page.pixels[0] = ++mark & 0x0F;  // a new picture each time, as at the entry
    console::PublishFrame([&page](console::Frame* frame) { console::PageToFrame(page, frame); });
    uint64_t serial = 0;
    benchmark::DoNotOptimize(console::NewestFrame(&serial));
  }
  console::ResetFramePool();
}
BENCHMARK(BM_PageToFrameInThePool);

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
