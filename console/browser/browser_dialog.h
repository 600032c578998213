// The error dialog in the page: the core's dialog picture, its caption row
// above it, over the middle of the canvas, answered with Y or N.
#pragma once

namespace console::browser {

// The backend's dialog, on the game's thread: shows it and waits (the game
// suspended) for the answer; a stop meanwhile is No.
bool AskInPage(int errorCode, int stepNumber);

bool DialogShown();

// From a key handler: the player's answer.
void AnswerDialog(bool yes);

}  // namespace console::browser
