// The seam for the error dialog: the window layer (or a test) supplies it.
#pragma once

#include <functional>

namespace console {

// Shows the dialog for errorCode at stepNumber and returns true for Yes.
// Called on the game thread, which waits for the answer.
using ErrorDialog = std::function<bool(int errorCode, int stepNumber)>;
void SetErrorDialog(ErrorDialog dialog);

}  // namespace console
