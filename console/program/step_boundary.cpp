// The step boundary: where a stop, a pause or a pending error reaches the
// game thread, in that order.
#include <functional>

#include "console/console.h"
#include "console/frames/display.h"
#include "console/program/console_flags.h"
#include "console/program/error_dialog.h"
#include "console/program/game_thread.h"
#include "console/time/time_source.h"

namespace console {
namespace {

void EndIfStopped() {
  if (StopRequested()) EndGameThread();
}

void HoldWhilePaused() {
  if (!Paused()) return;
  Time().Await([] { return !Paused(); });
  EndIfStopped();
}

void ReportPendingError(int stepNumber) {
  if (!ErrorPending()) return;
  if (AskErrorDialog(PendingError(), stepNumber)) {
    ClearError();
    return;
  }
  RequestStop();
  EndGameThread();
}

}  // namespace

void WaitPassingBoundaries(const std::function<bool()>& done) {
  MakeFirstFrameIfDue();  // what the game printed before its first wait, shown at once
  for (;;) {
    Time().Await([&] { return done() || EventPending(); });
    StepBoundary(ConsoleWaitStep);
    if (done()) return;
  }
}

void StepBoundary(int stepNumber) {
  if (!EventPending()) return;
  EndIfStopped();
  HoldWhilePaused();
  ReportPendingError(stepNumber);
}

}  // namespace console
