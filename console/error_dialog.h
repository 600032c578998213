// The error dialog as the step boundary uses it; the window layer (or a test)
// supplies the dialog itself through SetErrorDialog.
#pragma once

#include "console/window_seam.h"  // ErrorDialog, SetErrorDialog, the dialog's texts

namespace console {

// The dialog in force; called by the step boundary.
bool AskErrorDialog(int errorCode, int stepNumber);

// The dialog in force until the window sets its own: with nobody to say No,
// the game goes on as at Yes.
bool ContinueAfterEveryError(int errorCode, int stepNumber);

}  // namespace console
