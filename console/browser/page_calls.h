// What the view asks of the page's script (web/page.js): the canvas, the
// transcript and the end of the game. Browser build only.
#pragma once

#include <cstdint>
#include <string>

namespace console::browser {

// rows pixel rows of RGBA, width pixels wide, at (x, y) on the canvas. The
// bytes are read before it returns.
void PaintBand(const uint8_t* rgba, int x, int y, int width, int rows);

// The period of the page's refresh passes; they start at once, and after
// each stop at the game's next wait.
void SetRefreshPeriod(int milliseconds);

// A new paragraph at the end of the transcript, as UTF-8.
void Transcribe(const std::string& text);

// The game is over: the page keeps its last screen and offers another game.
// promptShown: the last row asks for the key that was the game's last.
void OfferAnotherGame(bool promptShown);

}  // namespace console::browser
