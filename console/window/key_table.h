// Turns what X reports about one key event into the Console's key code and
// PC scan code. Pure: no connection to a server is needed, so it is tested
// with a table of cases.
#pragma once

#include <cstdint>

#include "console/view_seam.h"

namespace console::window {

struct XKeyFacts {
  unsigned long layoutKeysym = 0;     // with layout, Shift, Caps Lock and Num Lock applied
  unsigned long unshiftedKeysym = 0;  // level 0 of the key's first group
  unsigned keycode = 0;               // X keycode, 8..255
  bool ctrl = false;                  // modifier state at the event
  bool alt = false;
};

// The press event for the key (press = true); the caller sets press for a release.
KeyEvent TranslateKey(const XKeyFacts& key);

}  // namespace console::window
