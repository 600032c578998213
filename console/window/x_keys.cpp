#include "console/window/x_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>
#include <cstdint>

#include "console/key_intake.h"
#include "console/window/key_table.h"

namespace console {
namespace {

struct KeyConnection {
  Display* display = nullptr;
  std::array<int32_t, 256> downCode{};  // code each key's press gave; 0 while up
} keys;

XKeyFacts FactsOf(const XKeyEvent& event) {
  XKeyFacts facts;
  facts.keycode = event.keycode;
  facts.ctrl = event.state & ControlMask;
  facts.alt = event.state & Mod1Mask;
  KeySym layout = NoSymbol;
  XkbLookupKeySym(keys.display, event.keycode, event.state, nullptr, &layout);
  facts.layoutKeysym = layout;
  facts.unshiftedKeysym = XkbKeycodeToKeysym(keys.display, event.keycode, 0, 0);
  return facts;
}

void TakePress(const XKeyEvent& event) {
  KeyEvent key = TranslateKey(FactsOf(event));
  keys.downCode[event.keycode & 0xff] = key.code;
  TakeKeyEvent(key);
}

// A release repeats its press's code, whatever the modifiers did meanwhile. A
// release without a press seen (a key already down at start or at focus-in)
// never reaches the stores.
void TakeRelease(const XKeyEvent& event) {
  int32_t& down = keys.downCode[event.keycode & 0xff];
  if (down == 0) return;
  KeyEvent key = TranslateKey(FactsOf(event));
  key.code = down;
  key.press = false;
  down = 0;
  TakeKeyEvent(key);
}

// Keys released while another window had the focus sent us no release: forget
// every key the server no longer holds down.
void ResyncHeldKeys() {
  char held[32];
  XQueryKeymap(keys.display, held);
  for (unsigned keycode = 0; keycode < keys.downCode.size(); ++keycode)
    if (!(held[keycode / 8] & (1 << (keycode % 8)))) keys.downCode[keycode] = 0;
}

}  // namespace

bool OpenKeyConnection() {
  keys.display = XOpenDisplay(nullptr);
  return keys.display != nullptr;
}

void WatchKeysOf(unsigned long window) {
  // Without detectable auto-repeat a held key would give release+press pairs.
  XkbSetDetectableAutoRepeat(keys.display, True, nullptr);
  XSelectInput(keys.display, window, KeyPressMask | KeyReleaseMask | FocusChangeMask);
  XFlush(keys.display);
}

void TakePendingKeys() {
  if (!keys.display) return;
  while (XPending(keys.display)) {
    XEvent event;
    XNextEvent(keys.display, &event);
    if (event.type == KeyPress)
      TakePress(event.xkey);
    else if (event.type == KeyRelease)
      TakeRelease(event.xkey);
    else if (event.type == FocusIn)
      ResyncHeldKeys();
  }
}

void CloseKeyConnection() {
  if (!keys.display) return;
  XCloseDisplay(keys.display);
  keys = KeyConnection{};
}

}  // namespace console
