// The step boundary: where a stop, a pause or a pending error reaches the
// game thread, in that order.
#include "console/console.h"
#include "console/dialog/error_dialog.h"
#include "console/events/console_flags.h"
#include "console/events/game_thread.h"
#include "console/events/time_source.h"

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

void StepBoundary(int stepNumber) {
  if (!EventPending()) return;
  EndIfStopped();
  HoldWhilePaused();
  ReportPendingError(stepNumber);
}

}  // namespace console
