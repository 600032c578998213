// Display modes and frame making. Automatic: the refresh thread makes frames
// about 30 times a second (its loop is refresh_loop.cpp). Manual: only
// Display makes them, on the game thread. Switching: a Display waits for the
// refresh thread's next pass.
#include "console/frames/display.h"

#include <atomic>
#include <mutex>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/events/game_thread.h"
#include "console/events/time_source.h"
#include "console/events/wake_descriptor.h"
#include "console/frames/frame_pool.h"
#include "console/frames/page_to_frame.h"
#include "console/frames/shown_page.h"
#include "console/listeners/screen_listeners.h"

namespace console {
namespace {

struct DisplayState {
  std::atomic<DisplayMode> mode{DisplayMode::Automatic};
  // The shown page's change counter as of the last frame; only the one maker
  // at work touches it (the mode hands making from thread to thread).
  std::atomic<uint64_t> pageSeen{0};
  // No frame made yet: the first is made when the game first waits.
  std::atomic<bool> firstFrameDue{true};
  // One maker at a time: the mode hands making from thread to thread, and the
  // game thread's first frame may meet the refresh thread's first frame step.
  std::mutex making;
  std::atomic<void (*)()> painter{nullptr};
} display;

// Whether a frame was made.
bool MakeFrame() {
  std::lock_guard guard(display.making);
  uint64_t seen = display.pageSeen.load(std::memory_order_acquire);
  bool made = false;
  WithShownPageIfChanged(&seen, [&made](const Page& page) {
    // A page rewritten to the picture it had (a turn drawn again after a
    // command that changed nothing) makes no frame: the window keeps the one
    // it has and is not woken for it.
    if (NewestFrameIs([&page](const Frame& newest) { return FrameShowsPage(newest, page); }))
      return;
    PublishFrame([&page](Frame* frame) { PageToFrame(page, frame); });
    display.firstFrameDue.store(false, std::memory_order_release);
    made = true;
    NoteFrameMade();
  });
  display.pageSeen.store(seen, std::memory_order_release);
  return made;
}

// Painted at once, not on some later tick: here, or by the view's loop.
void MakeFrameIfPageChanged() {
  if (!MakeFrame()) return;
  if (void (*paint)() = display.painter.load(std::memory_order_acquire))
    paint();
  else
    WakeLoop();
}

}  // namespace

DisplayMode CurrentDisplayMode() { return display.mode.load(std::memory_order_acquire); }

void RefreshPass() {
  // The mode is read before the frame is made, so a Display that switched
  // after this read waits for the next pass, whose frame has its page.
  const DisplayMode seen = CurrentDisplayMode();
  if (seen == DisplayMode::Manual) return;
  MakeFrameIfPageChanged();
  if (seen == DisplayMode::Switching) {
    DisplayMode expected = DisplayMode::Switching;
    display.mode.compare_exchange_strong(expected, DisplayMode::Manual, std::memory_order_acq_rel);
    Time().Notify();
  }
}

// Before the first frame there is no rhythm to keep: no frame came before it
// for a frame step to follow. So the first frame is made as soon as the game
// waits with its screen printed (the introduction, waiting for a key), not at
// the refresh thread's first frame step up to a frame step later; every later
// frame keeps to the frame steps, which this one neither moves nor shortens.
void MakeFirstFrameIfDue() {
  if (!display.firstFrameDue.load(std::memory_order_acquire)) return;
  if (CurrentDisplayMode() != DisplayMode::Automatic) return;
  MakeFrameIfPageChanged();
}

void ResetDisplay() {
  display.mode.store(DisplayMode::Automatic);
  display.pageSeen.store(0);
  display.firstFrameDue.store(true);
  display.painter.store(nullptr);
  SetWaitStart(MakeFirstFrameIfDue);
  ResetFramePool();
  Time().Notify();
}

void SetFramePainter(void (*paint)()) { display.painter.store(paint, std::memory_order_release); }

// Wakes the refresh loop if it sleeps through manual display.
void SetAutomaticDisplay() {
  display.mode.store(DisplayMode::Automatic, std::memory_order_release);
  Time().Notify();
}

void Display() {
  if (ErrorPending()) return;
  if (CurrentDisplayMode() == DisplayMode::Manual) {
    MakeFrameIfPageChanged();
    return;
  }
  display.mode.store(DisplayMode::Switching, std::memory_order_release);
  Time().Await([] { return CurrentDisplayMode() != DisplayMode::Switching; });
  // After a stop the refresh thread has left and will never answer; the game
  // thread ends here, as in the other waits.
  if (StopRequested()) EndGameThread();
}

void AutoDisplay() {
  if (ErrorPending()) return;
  SetAutomaticDisplay();
}

}  // namespace console
