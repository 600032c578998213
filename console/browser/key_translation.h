// Turns what a browser reports of one key event (KeyboardEvent's code, key
// and modifiers) into the Console's key code and PC scan code, by the same
// rules as the window's X table. Pure, so it is tested with a table of cases
// on the desktop too.
#pragma once

#include <string_view>

#include "console/view_seam.h"

namespace console::browser {

struct BrowserKey {
  std::string_view code;  // the physical key: "KeyA", "Numpad7", "Pause"
  std::string_view key;   // with the layout applied: "a", "A", "Home", "Dead"
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool meta = false;
};

// Keys the browser keeps for itself, never the game's: every combination with
// Ctrl, Alt or Meta but the game's own few, Tab and Shift+Tab (the focus moves
// on), F5 and F11.
bool BrowserKeeps(const BrowserKey& key);

// Whether the key answers the error dialog, and how: Y for Yes, N for No.
bool AnswersDialog(const BrowserKey& key, bool* yes);

// The press event for the key (press = true); the caller sets press for a release.
KeyEvent TranslateBrowserKey(const BrowserKey& key);

}  // namespace console::browser
