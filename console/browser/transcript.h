// The page's transcript (a role="log" list of paragraphs that a screen
// reader speaks as they come and a player can read back): what the game
// tells, as the core's reader (Narrator) tells it of the frames the page
// shows, one paragraph each time it tells something.
#pragma once

#include "console/view_seam.h"

namespace console::browser {

// A newer frame than the last one given.
void TranscribeFrame(const Frame& frame);

// After each key: Pause, or the key that ends it, is told.
void TranscribePause();

// The player asked for the time left (CountdownKey).
void TranscribeCountdown();

// A line of the page's own (the error dialog's question, say).
void TranscribeText(const std::string& text);

}  // namespace console::browser
