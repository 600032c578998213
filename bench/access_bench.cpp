// The accessible view's work for one frame of the command entry, without
// the toolkit: the frame's rows compared with the last one's, the changed
// rows read as text and the changes worked out (the countdown's quiet, the
// echo's spoken).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "adventure/countdown.h"
#include "console/access/screen_text_model.h"
#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/frames/shown_page.h"
#include "console/frames/page_to_frame.h"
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
  access::ScreenTextModel model;
  Frame shown = frames[0];
  ScreenCells cells = ReadScreenCells(shown);
  model.Take(cells);
  const size_t rowBytes = size_t(ScreenWidth) * CellHeight;
  int which = 1;
  for (auto _ : state) {
    const Frame& next = frames[which];
    which ^= 1;
    for (int row = 1; row <= Rows; ++row) {
      const size_t at = size_t(row - 1) * rowBytes;
      if (std::memcmp(next.pixels.data() + at, shown.pixels.data() + at, rowBytes))
        ReadRowsInto(next, row, row, &cells);
    }
    cells.marks = next.marks;
    shown = next;
    benchmark::DoNotOptimize(model.Take(cells).changes.size());
  }
}
BENCHMARK(BM_ViewPerEntryFrame);

}  // namespace
