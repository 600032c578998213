// The error dialog as the step boundary uses it; the view supplies
// the dialog itself (ViewBackend's dialog, set at start-up), a test through
// SetErrorDialog.
#pragma once

#include <functional>
#include <string>

namespace console {

// Shows the dialog for errorCode at stepNumber and returns true for Yes;
// called on the game thread, which waits for the answer.
using ErrorDialog = std::function<bool(int errorCode, int stepNumber)>;
// Connected at start-up, before the threads start.
void SetErrorDialog(ErrorDialog dialog);

// What the error dialog shows: "Unhandled Error #5", and "Line:12", the
// message and "Continue?" on three lines.
std::string ErrorDialogCaption(int errorCode);
std::string ErrorDialogText(int errorCode, int stepNumber);

// The dialog in force; called by the step boundary.
bool AskErrorDialog(int errorCode, int stepNumber);

// The dialog in force until the view sets its own: with nobody to say No,
// the game goes on as at Yes.
bool ContinueAfterEveryError(int errorCode, int stepNumber);

}  // namespace console
