// The accessible view's work for one frame of the command entry, without
// the toolkit: the core's reader takes the frame (the rows whose stamps
// changed read as text, the typed line and the countdown looked at), and
// the review text is made again, as when a screen reader asks for it.
#include <benchmark/benchmark.h>

#include <string>

#include "adventure/countdown.h"
#include "console/access/screen_text_model.h"
#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/frames/page_to_frame.h"
#include "console/frames/shown_page.h"
#include "console/narration/narrator.h"
#include "console/screen/frame.h"
#include "console/screen/screen_cells.h"

using namespace console;

namespace {

Frame EntryFrame(float seconds, const std::string& typed) {
  CopyPage(1, 0);
  Locate(22, 3);
  PrintText(typed, LineEnd);
  Locate(CountdownRow, CountdownColumn);
  PrintFormatted(CountdownPicture, {9.0, seconds}, LineEnd);
  Frame frame;
  PageToFrame(SnapshotShownPage(), &frame);
  return frame;
}

void BM_ViewPerEntryFrame(benchmark::State& state) {
  ResetFlags();
  ResetScreen();
  SetScreenMode();
  SetColor(7, 0);
  for (int row = 6; row <= 20; row += 2) {
    Locate(row, 10);
    PrintText("You are standing on the rocky surface of the island.", LineEnd);
  }
  Locate(22, 1);
  PrintText("> ", NoLineEnd);
  CopyPage(0, 1);
  const Frame frames[2] = {EntryFrame(59.5f, "GO"), EntryFrame(59.4f, "GO N")};
  Narrator narrator;
  narrator.Take(frames[0]);
  int which = 1;
  for (auto _ : state) {
    const Frame& next = frames[which];
    which ^= 1;
    const Told told = narrator.Take(next);
    benchmark::DoNotOptimize(told.sayings.size());
  }
}
BENCHMARK(BM_ViewPerEntryFrame);

// The review text made again from the reader's cells: once per question a
// screen reader asks after a newer frame.
void BM_ReviewTextPerQuestion(benchmark::State& state) {
  ResetFlags();
  ResetScreen();
  SetScreenMode();
  SetColor(7, 0);
  Locate(22, 1);
  PrintText("> ", NoLineEnd);
  CopyPage(0, 1);
  const ScreenCells cells = ReadScreenCells(EntryFrame(59.5f, "GO"));
  access::ScreenTextModel model;
  for (auto _ : state) {
    model.Take(cells);
    benchmark::DoNotOptimize(model.Caret());
  }
}
BENCHMARK(BM_ReviewTextPerQuestion);

}  // namespace
