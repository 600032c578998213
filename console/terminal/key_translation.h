// What a terminal reports of one key, turned into the Console's key code.
// A terminal sends characters and escape sequences, never releases or
// modifier keys alone; ncurses turns the sequences into its KEY_ codes.
// Pure, so it is tested with a table of cases.
#pragma once

#include "console/view_seam.h"

namespace console::terminal {

struct TerminalKey {
  int value = 0;             // a character (wget_wch's OK) or a KEY_ code
  bool functionKey = false;  // wget_wch returned KEY_CODE_YES
  bool alt = false;          // came straight after an ESC: Alt held
};

enum class KeyAction {
  Ignore,   // nothing the Console has a code for
  Tap,      // event: a press, to be followed at once by its release
  Suspend,  // Ctrl+Z: give the terminal back and stop the process
};

struct TranslatedKey {
  KeyAction action = KeyAction::Ignore;
  KeyEvent event;
};

TranslatedKey TranslateTerminalKey(const TerminalKey& key);

}  // namespace console::terminal
