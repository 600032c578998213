// The page's key and focus handlers call these: each key as the window would
// take it, the error dialog's answer while it is shown.
#include <emscripten.h>

#include "console/browser/browser_dialog.h"
#include "console/browser/held_keys.h"
#include "console/browser/key_translation.h"
#include "console/browser/transcript.h"
#include "console/view_seam.h"

namespace console::browser {
namespace {

HeldKeys held;

// Where the page writes a key event's code and key, as NUL-ended UTF-8: a
// plain call in, not ccall, whose answer turns into a promise while the game
// is suspended.
constexpr int KeyTextSize = 64;
char keyText[2][KeyTextSize];

// The page passes the modifiers as bits: 1 Ctrl, 2 Alt, 4 Shift, 8 Meta.
BrowserKey KeyOf(const char* code, const char* key, int modifiers) {
  return BrowserKey{code, key, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
                    (modifiers & 8) != 0};
}

}  // namespace
}  // namespace console::browser

using namespace console;
using namespace console::browser;

// The page's room for the next event's code (first KeyTextSize bytes) and key.
extern "C" EMSCRIPTEN_KEEPALIVE char* morrowvane_key_text() { return &keyText[0][0]; }

// 1 when the game took the key (the page then keeps it from the browser),
// 0 for a key the browser keeps.
extern "C" EMSCRIPTEN_KEEPALIVE int morrowvane_key_down(int modifiers) {
  const char* code = keyText[0];
  const BrowserKey pressed = KeyOf(code, keyText[1], modifiers);
  if (BrowserKeeps(pressed)) return 0;
  const KeyEvent event = TranslateBrowserKey(pressed);
  bool yes = false;
  if (event.code != KeyBreak && DialogShown()) {
    if (AnswersDialog(pressed, &yes)) AnswerDialog(yes);
    return 1;
  }
  held.Press(code, event);
  TakeKeyEvent(event);
  if (event.code == CountdownKey) TranscribeCountdown();
  TranscribePause();
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int morrowvane_key_up() {
  KeyEvent release;
  if (!held.Release(keyText[0], &release)) return 0;
  TakeKeyEvent(release);
  return 1;
}

// The page lost the focus: no key stays held down in the game.
extern "C" EMSCRIPTEN_KEEPALIVE void morrowvane_focus_lost() {
  for (const KeyEvent& release : held.ReleaseAll()) TakeKeyEvent(release);
}
