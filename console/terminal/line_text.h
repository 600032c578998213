// What the line mode writes for what the reader tells: plain lines, with no
// cursor addressing, for a terminal's screen reader and a braille display.
// A screen's paragraphs are written as the screen's rows, its exits as one
// line; the prompt and the typed line stay open on the last line, letters
// added as typed and taken back with Backspace, space, Backspace; a line
// that comes while the player types (the countdown, the pause) goes on a
// line of its own, and the prompt and what was typed are written again
// below it. Pure, so it is tested with what the reader tells.
#pragma once

#include <string>

#include "console/view_seam.h"

namespace console::terminal {

class LineText {
 public:
  // The bytes to write for told, UTF-8, lines ended by "\r\n".
  std::string Write(const Told& told);
  // Ends an open line, as the game ends (the shell's prompt then starts
  // afresh); "" when none is open.
  std::string Close();

 private:
  std::string OwnLine();
  std::string open_;  // the prompt and typed line shown on the last line
  bool atPrompt_ = false;
  bool lineOpen_ = false;
};

}  // namespace console::terminal
