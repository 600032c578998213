// The hand-over of an error dialog between the game thread, which asks and
// waits, and the window's thread, which shows the dialog and gets the answer.
#pragma once

#include <optional>

namespace console::xwindow {

struct DialogRequest {
  int errorCode = 0;
  int stepNumber = 0;
};

// Game thread: asks for the dialog and waits for the answer (true for Yes).
// A stop requested meanwhile ends the wait with No.
bool AskOnWindowThread(int errorCode, int stepNumber);

// Window's thread: the request that waits to be shown, once.
std::optional<DialogRequest> TakeDialogRequest();

// Window's thread: the player's answer to the request shown.
void AnswerDialogRequest(bool yes);

// Window's thread, once a stop is requested: a game thread waiting for an
// answer sees the stop and gives up with No.
void EndDialogWait();

}  // namespace console::xwindow
