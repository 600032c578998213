// The seam for the error dialog: the window layer (or a test) supplies it.
#pragma once

#include <functional>
#include <string>

namespace console {

// Shows the dialog for errorCode at stepNumber and returns true for Yes.
// Called on the game thread, which waits for the answer.
using ErrorDialog = std::function<bool(int errorCode, int stepNumber)>;
void SetErrorDialog(ErrorDialog dialog);  // an empty one answers Yes

// The dialog in force; called by the step boundary.
bool AskErrorDialog(int errorCode, int stepNumber);

// What the dialog shows: "Unhandled Error #5", and "Line:12", the message
// and "Continue?" on three lines.
std::string ErrorDialogCaption(int errorCode);
std::string ErrorDialogText(int errorCode, int stepNumber);

}  // namespace console
