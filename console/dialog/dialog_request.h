// The hand-over of an error dialog between the game thread, which asks and
// waits, and a backend's loop thread, which shows the dialog in its own way
// (an X window, cells in a terminal) and takes the answer.
#pragma once

#include <optional>

namespace console {

struct DialogRequest {
  int errorCode = 0;
  int stepNumber = 0;
};

// Game thread: asks for the dialog and waits for the answer (true for Yes).
// A stop requested meanwhile ends the wait with No. A backend whose loop
// shows the dialog names this as its ViewBackend's dialog.
bool AskOnLoopThread(int errorCode, int stepNumber);

// Loop thread: the request that waits to be shown, once.
std::optional<DialogRequest> TakeDialogRequest();

// Loop thread: the player's answer to the request shown.
void AnswerDialogRequest(bool yes);

// Loop thread, once a stop is requested: a game thread waiting for an
// answer sees the stop and gives up with No.
void EndDialogWait();

}  // namespace console
