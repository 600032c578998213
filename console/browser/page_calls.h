// What the view asks of the page's script (web/page.js): the canvas, the text
// mirror, the live region and the end of the game. Browser build only.
#pragma once

#include <cstdint>
#include <string>

namespace console::browser {

// rows pixel rows of RGBA, width pixels wide, from pixel row y on.
void PaintBand(const uint8_t* rgba, int y, int rows, int width);

// The period of the page's refresh passes; they start at once, and after
// each stop at the game's next wait.
void SetRefreshPeriod(int milliseconds);

// The text of mirror row (1-based), as UTF-8.
void SetMirrorRow(int row, const std::string& text);

// New text for the live region, as UTF-8.
void Announce(const std::string& text);

// The game is over: the page keeps its last screen and offers another game.
void OfferAnotherGame();

}  // namespace console::browser
