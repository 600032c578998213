/*
 * Runs a game against a scripted virtual clock. The key, typing and stop helpers all reduce to At,
 * which queues callbacks that fire while the game inside Run sleeps or waits. The clock and dialog
 * handler stay installed for this object's lifetime.
 */
#include "console/testing/headless.h"

#include <utility>

#include "console/dialog/error_dialog.h"
#include "console/events/console_flags.h"
#include "console/events/game_thread.h"
#include "console/events/time_source.h"
#include "console/frames/display.h"
#include "console/frames/frame_pool.h"
#include "console/frames/shown_page.h"
#include "console/keys/key_stores.h"
#include "console/testing/fresh_console.h"
#include "console/testing/virtual_time_source.h"
#include "console/time/clock.h"
#include "console/time/timing.h"

namespace console {

Headless::Headless(double timeOfDay) : time_(std::make_unique<VirtualTimeSource>()) {
  UseTimeSource(*time_);
  ResetConsoleState();
  SetClockBase(timeOfDay);
  SetErrorDialog([this](int errorCode, int stepNumber) {
    ++dialogCount_;
    lastDialogError_ = errorCode;
    lastDialogStep_ = stepNumber;
    // Read when the dialog opens, so a scripted action can change the answer partway through a
    // run.
    return dialogAnswer_;
  });
}

Headless::~Headless() {
  // The handler set at construction captures this, so it must be replaced before the members go.
  SetErrorDialog(ContinueAfterEveryError);
  ResetConsoleState();
  UseTimeSource(RealTime());
}

void Headless::At(int64_t ms, std::function<void()> action) {
  time_->Schedule(ms, std::move(action));
}

void Headless::Key(int64_t ms, const KeyEvent& event) {
  // Captures a copy: the action runs later, when the caller's event may be gone.
  At(ms, [event] { TakeKeyEvent(event); });
}

void Headless::Tap(int64_t ms, int32_t code, int64_t holdMs) {
  Key(ms, KeyEvent{.code = code, .press = true});
  Key(ms + holdMs, KeyEvent{.code = code, .press = false});
}

// With the default gap, "ab" from 500 is pressed at 500 and 600, released at 550 and 650, and
// returns 700.
int64_t Headless::Type(int64_t ms, std::string_view text, int64_t gapMs) {
  for (const char c : text) {
    Tap(ms, static_cast<unsigned char>(c), gapMs / 2);
    ms += gapMs;
  }
  return ms;
}

void Headless::StopAt(int64_t ms) { At(ms, RequestStop); }

void Headless::AnswerDialogsWith(bool yes) { dialogAnswer_ = yes; }
int Headless::DialogCount() const { return dialogCount_; }
int Headless::LastDialogError() const { return lastDialogError_; }
int Headless::LastDialogStep() const { return lastDialogStep_; }

Headless::End Headless::Run(const std::function<void()>& game) {
  RunGameThread(game);
  return EndProgramEntered() ? End::EndProgram : End::Stopped;
}

int64_t Headless::Now() const { return time_->Now(); }
Page Headless::ShownPage() const { return SnapshotShownPage(); }
Frame Headless::ShownFrame() const { return CopyNewestFrame(); }

}  // namespace console
