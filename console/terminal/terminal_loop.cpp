#include "console/terminal/terminal_loop.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "console/terminal/terminal_input.h"
#include "console/terminal/terminal_screen.h"
#include "console/terminal/terminal_signals.h"
#include "console/view_seam.h"

namespace console::terminal {
namespace {

struct ShownDialog {
  ScreenCells caption;  // the title row above the box
  ScreenCells box;      // the core's dialog picture, read as cells
};

// The loop's state and all of ncurses are shared with the threads that make
// frames, which paint them at once (PaintWhereMade) rather than wake the loop
// across CPUs for each: everything below is touched only under lock. The loop
// holds it for its whole pass and lets go only to sleep.
struct LoopState {
  std::mutex lock;
  bool live = false;  // the terminal is taken: painting may reach it
  uint64_t paintedSerial = 0;
  ChangedRowReader reader;  // the frames painted, read as cells
  ScreenCells shown;        // the cells the terminal shows
  bool tooSmall = false;
  bool pausedBefore = false;  // the player's own pause, kept across a size pause
  std::optional<ShownDialog> dialog;
} loop;

void DrawWhole(const ScreenCells& cells, int rowOffset, int columnOffset) {
  DrawCellRuns(cells, ChangedCellRuns(ScreenCells{}, cells), rowOffset, columnOffset);
}

void DrawShownDialog(const ShownDialog& dialog) {
  const int rowOffset = (Rows - dialog.box.rows - 1) / 2;
  const int columnOffset = (Columns - dialog.box.columns) / 2;
  DrawWhole(dialog.caption, rowOffset, columnOffset);
  DrawWhole(dialog.box, rowOffset + 1, columnOffset);
}

// Takes next's cells into those shown, row by row where the sizes agree.
void KeepShown(const ScreenCells& next, const std::function<bool(int)>& reread) {
  if (loop.shown.rows != next.rows || loop.shown.columns != next.columns) {
    loop.shown = next;
    return;
  }
  const size_t columns = size_t(next.columns);
  for (int row = 1; row <= next.rows; ++row)
    if (reread(row))
      std::copy_n(next.cells.begin() + size_t(row - 1) * columns, columns,
                  loop.shown.cells.begin() + size_t(row - 1) * columns);
  loop.shown.marks = next.marks;
}

// The newest frame's changed cells; everything when redrawing from scratch.
// True when some of what it sent waits for the terminal.
bool PaintNewestFrame(bool fromScratch = false) {
  if (loop.tooSmall) return false;
  uint64_t serial = 0;
  const Frame* frame = NewestFrame(&serial);
  if (!frame) return false;
  if (fromScratch) {
    loop.reader.Forget();
    loop.shown = ScreenCells{};
    ClearToBlack();
  } else if (serial == loop.paintedSerial) {
    return false;
  }
  loop.paintedSerial = serial;
  const ScreenCells& next = loop.reader.Read(*frame);
  // Only the rows the reader read again can differ from those shown.
  const auto reread = [](int row) { return loop.reader.RowRead(row); };
  DrawCellRuns(next, ChangedCellRuns(loop.shown, next, reread));
  KeepShown(next, reread);
  // The dialog stays over the game's screen, which still shows what came before it.
  if (loop.dialog) DrawShownDialog(*loop.dialog);
  PlaceCursor(next.marks.caretRow, next.marks.caretColumn);
  return SendToTerminal(fromScratch);
}

// On the thread that made a frame. It never waits for the loop: while the
// loop holds the lock (keys, a resize, the dialog, Ctrl+Z) the loop is woken
// to paint the frame itself once it is done.
void PaintWhereMade() {
  std::unique_lock lock(loop.lock, std::try_to_lock);
  if (!lock.owns_lock()) return WakeLoop();
  if (!loop.live) return;
  // The loop sleeps watching for room only if output waited as it went to
  // sleep: what the terminal could not take now it moves on later.
  if (PaintNewestFrame()) WakeLoop();
}

void ShowSizeLine(TerminalSize size) {
  char line[128];
  std::snprintf(line, sizeof line, SizeLineFormat(), Columns, Rows, size.columns, size.rows);
  ShowOneLine(line);
  SendToTerminal(true);
}

// The game waits, paused as the Console's Pause pauses it, while the
// terminal is too small for the screen.
void FollowSize(TerminalSize size) {
  const bool tooSmall = size.columns < Columns || size.rows < Rows;
  if (tooSmall && !loop.tooSmall) {
    loop.pausedBefore = Paused();
    SetPause(true);
  } else if (!tooSmall && loop.tooSmall && !loop.pausedBefore) {
    SetPause(false);
  }
  loop.tooSmall = tooSmall;
  if (tooSmall) return ShowSizeLine(size);
  PaintNewestFrame(true);
}

ScreenCells CaptionCells(const std::string& caption, int columns) {
  ScreenCells cells{
      1,
      columns,
      std::vector<ScreenCell>(columns, {' ', DialogButtonText, DialogButtonBackground}),
      {}};
  const int first = std::max(0, (columns - static_cast<int>(caption.size())) / 2);
  for (size_t i = 0; i < caption.size() && first + int(i) < columns; ++i)
    cells.cells[first + i].ch = static_cast<unsigned char>(caption[i]);
  return cells;
}

void ServeDialog() {
  std::optional<DialogRequest> request = TakeDialogRequest();
  if (!request) return;
  const DialogLayout layout = LayOutDialog(request->errorCode, request->stepNumber);
  loop.dialog = ShownDialog{CaptionCells(ErrorDialogCaption(request->errorCode), layout.columns),
                            ReadScreenCells(console::DrawDialog(layout))};
  if (loop.tooSmall) return;
  DrawShownDialog(*loop.dialog);
  SendToTerminal();
}

void OnDialogAnswer(bool yes) {
  if (!loop.dialog) return;
  loop.dialog.reset();
  AnswerDialogRequest(yes);
  PaintNewestFrame(true);
}

void Suspend() {
  loop.live = SuspendUntilContinued();
  if (loop.live) FollowSize(CurrentTerminalSize());
}

const InputTargets Targets{
    [] { return loop.tooSmall; },
    [] { return loop.dialog.has_value(); },
    OnDialogAnswer,
    Suspend,
};

// Sleeps, without the lock, until the terminal has input or room for output
// that waited (outputWaiting, read under the lock), or the wake descriptor is
// written; not at all while a batch of keys was left. A terminal that hung up
// (the SSH link dropped) ends the game as SIGHUP does.
void WaitForWork(bool keysLeft, int outputWaiting) {
  pollfd watched[] = {{STDIN_FILENO, POLLIN, 0},
                      {WakeDescriptor(), POLLIN, 0},
                      {outputWaiting, POLLOUT, 0}};  // -1 while nothing waits: skipped
  if (poll(watched, 3, keysLeft ? 0 : -1) <= 0) return;
  if (watched[1].revents & POLLIN) TakeWakes();
  if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) RequestStop();
}

// One pass of the loop, under the lock; false once the game is to end.
bool RunPass(bool* keysLeft) {
  if (StopSignalArrived()) RequestStop();
  if (StopRequested()) return false;
  if (TakeResized()) FollowSize(FollowTerminalSize());
  if (TakeSuspendAsked()) Suspend();
  *keysLeft = !StopSignalArrived() && TakeTerminalKeys(Targets);
  // A stop that came while suspended (by SIGTSTP or by Ctrl+Z among the
  // keys): nothing more is drawn, which would take the terminal back.
  if (StopSignalArrived()) {
    RequestStop();
    return false;
  }
  ServeDialog();
  if (StopRequested()) return false;
  PaintNewestFrame();
  KeepOutputMoving();
  return true;
}

}  // namespace

const char* SizeLineFormat() {
  return TerminalIsUtf8() ? "Morrowvane needs a terminal of %d\u00d7%d; this one is %d\u00d7%d"
                          : "Morrowvane needs a terminal of %dx%d; this one is %dx%d";
}

void RunTerminal(const char*) {
  StopSignalsReachLoop(true);
  InstallTerminalSignals();
  SetFailureCleanup(GiveBackAtOnce);
  {
    std::lock_guard guard(loop.lock);
    TakeOverTerminal();
    loop.live = true;
    FollowSize(CurrentTerminalSize());
  }
  SetFramePainter(PaintWhereMade);
  for (;;) {
    bool keysLeft = false;
    int outputWaiting = -1;
    {
      std::lock_guard guard(loop.lock);
      if (!RunPass(&keysLeft)) break;
      outputWaiting = OutputWaiting();
    }
    WaitForWork(keysLeft, outputWaiting);
  }
  SetFramePainter(nullptr);
  EndDialogWait();
  {
    std::lock_guard guard(loop.lock);
    loop.live = false;
    GiveBackTerminal();
  }
  SetFailureCleanup(nullptr);
  StopSignalsReachLoop(false);
}

}  // namespace console::terminal
