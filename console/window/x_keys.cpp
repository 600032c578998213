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
  std::array<KeyEvent, 256> down{};  // each key's last press, by keycode; code 0 while up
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
  KeyEvent& press = keys.down[event.keycode & 0xff];
  press = TranslateKey(FactsOf(event));
  TakeKeyEvent(press);
}

// A release repeats its press's code, whatever the modifiers did meanwhile. A
// release without a press seen (a key already down at start or at focus-in)
// never reaches the stores.
void TakeRelease(const XKeyEvent& event) {
  KeyEvent& press = keys.down[event.keycode & 0xff];
  if (press.code == 0) return;
  KeyEvent release = press;
  release.press = false;
  release.ctrl = event.state & ControlMask;
  release.alt = event.state & Mod1Mask;
  press.code = 0;
  TakeKeyEvent(release);
}

// Keys released while another window had the focus sent us no release:
// forget every key not held when the focus came back. The server's keymap
// event right after FocusIn says which were; asking the server later instead
// would also forget a key released since, whose release is still queued.
// Keycodes start at 8, and Xlib leaves the vector's first byte unfilled.
void ResyncHeldKeys(const XKeymapEvent& held) {
  for (unsigned keycode = 8; keycode < keys.down.size(); ++keycode)
    if (!(held.key_vector[keycode / 8] & (1 << (keycode % 8)))) keys.down[keycode].code = 0;
}

}  // namespace

bool OpenKeyConnection() {
  keys.display = XOpenDisplay(nullptr);
  return keys.display != nullptr;
}

void WatchKeysOf(unsigned long window) {
  // Without detectable auto-repeat a held key would give release+press pairs.
  XkbSetDetectableAutoRepeat(keys.display, True, nullptr);
  // KeymapState: the server follows each FocusIn with the keys then held.
  XSelectInput(keys.display, window,
               KeyPressMask | KeyReleaseMask | FocusChangeMask | KeymapStateMask);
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
    else if (event.type == KeymapNotify)
      ResyncHeldKeys(event.xkeymap);
  }
}

void CloseKeyConnection() {
  if (!keys.display) return;
  XCloseDisplay(keys.display);
  keys = KeyConnection{};
}

}  // namespace console
