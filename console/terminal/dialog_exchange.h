// The error dialog handed between the game thread, which asks and waits,
// and the terminal's loop, which draws the dialog and takes the answer.
#pragma once

#include <optional>

namespace console::terminal {

struct DialogRequest {
  int errorCode = 0;
  int stepNumber = 0;
};

// Game thread: asks and waits for the answer (true for Yes). A stop
// requested meanwhile ends the wait with No.
bool AskOnTerminal(int errorCode, int stepNumber);

// Loop: the request waiting to be shown, once.
std::optional<DialogRequest> TakeDialogRequest();

// Loop: the player's answer.
void AnswerDialog(bool yes);

// Loop, once a stop is requested: a waiting game thread gives up with No.
void EndDialogWait();

}  // namespace console::terminal
