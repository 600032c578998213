/*
 * Keeps the function that shows the error dialog, replaceable under a lock, and builds the
 * dialog's texts.
 */
#include "console/dialog/error_dialog.h"

#include <mutex>

#include "console/console.h"  // ErrorMessage

namespace console {
namespace {

struct DialogInForce {
  std::mutex lock;  // set from the window's thread, used on the game thread
  ErrorDialog dialog = ContinueAfterEveryError;
} inForce;

}  // namespace

void SetErrorDialog(ErrorDialog newDialog) {
  std::lock_guard lock(inForce.lock);
  inForce.dialog = std::move(newDialog);
}

bool AskErrorDialog(int errorCode, int stepNumber) {
  // The call uses a copy made under the lock, because the dialog may wait long for its answer and
  // SetErrorDialog would block meanwhile if the lock were still held.
  ErrorDialog current;
  {
    std::lock_guard lock(inForce.lock);
    current = inForce.dialog;
  }
  return current(errorCode, stepNumber);
}

bool ContinueAfterEveryError(int, int) { return true; }

std::string ErrorDialogCaption(int errorCode) {
  return "Unhandled Error #" + std::to_string(errorCode);
}

std::string ErrorDialogText(int errorCode, int stepNumber) {
  return "Line:" + std::to_string(stepNumber) + "\n" + ErrorMessage(errorCode) + "\nContinue?";
}

}  // namespace console
