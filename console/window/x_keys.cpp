#include "console/window/x_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <X11/Xutil.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "console/view_seam.h"
#include "console/window/key_table.h"
#include "console/window/window_gone.h"

namespace console::window {
namespace {

struct KeyConnection {
  ::Display* display = nullptr;
  unsigned altMask = Mod1Mask;       // the modifiers that an Alt key or AltGr sets
  std::array<KeyEvent, 256> down{};  // each key's last press, by keycode; code 0 while up
} keys;

bool IsAltKeysym(KeySym keysym) {
  return keysym == XK_Alt_L || keysym == XK_Alt_R || keysym == XK_Meta_L || keysym == XK_Meta_R ||
         keysym == XK_ISO_Level3_Shift || keysym == XK_Mode_switch;
}

// The key table calls AltGr Right Alt, so the Console's Alt+Enter counts it as
// Alt too; X gives AltGr a modifier of its own (Mod5 on most layouts).
unsigned FindAltMask(::Display* display) {
  unsigned mask = Mod1Mask;
  XModifierKeymap* map = XGetModifierMapping(display);
  if (!map) return mask;
  for (int modifier = 0; modifier < 8; ++modifier) {
    for (int i = 0; i < map->max_keypermod; ++i) {
      const KeyCode keycode = map->modifiermap[modifier * map->max_keypermod + i];
      if (keycode != 0 && IsAltKeysym(XkbKeycodeToKeysym(display, keycode, 0, 0)))
        mask |= 1u << modifier;
    }
  }
  XFreeModifiermap(map);
  return mask;
}

void FollowMappingChange(XMappingEvent& change) {
  XRefreshKeyboardMapping(&change);
  if (change.request == MappingModifier || change.request == MappingKeyboard)
    keys.altMask = FindAltMask(keys.display);
}

XKeyFacts FactsOf(const XKeyEvent& event) {
  XKeyFacts facts;
  facts.keycode = event.keycode;
  facts.ctrl = event.state & ControlMask;
  facts.alt = event.state & keys.altMask;
  KeySym layout = NoSymbol;
  XkbLookupKeySym(keys.display, event.keycode, event.state, nullptr, &layout);
  facts.layoutKeysym = layout;
  facts.unshiftedKeysym = XkbKeycodeToKeysym(keys.display, event.keycode, 0, 0);
  return facts;
}

// As toolkits describe a key to a screen reader: the text a printable key
// types (or any key with Ctrl), else the name of its symbol ("space",
// "Return"). XLookupString's text is Latin-1; the bus takes only UTF-8.
HeardKey HeardOf(const XKeyEvent& event) {
  HeardKey heard;
  heard.press = event.type == KeyPress;
  heard.modifiers = event.state;
  heard.keycode = uint16_t(event.keycode);
  heard.time = uint32_t(event.time);
  char typed[8] = {};
  KeySym keysym = NoSymbol;
  XKeyEvent copy = event;
  const int length = XLookupString(&copy, typed, sizeof typed, &keysym, nullptr);
  heard.keysym = uint32_t(keysym);
  const auto first = static_cast<unsigned char>(typed[0]);
  if (length == 1 && ((first > ' ' && first != 0x7f) || (event.state & ControlMask))) {
    char* out = heard.text;
    if (first < 0x80) {
      *out = char(first);
    } else {
      out[0] = char(0xc0 | (first >> 6));
      out[1] = char(0x80 | (first & 0x3f));
    }
  } else if (const char* name = XKeysymToString(keysym)) {
    std::strncpy(heard.text, name, sizeof heard.text - 1);
  }
  return heard;
}

void TakePress(const XKeyEvent& event) {
  KeyEvent& press = keys.down[event.keycode & 0xff];
  press = TranslateKey(FactsOf(event));
  OfferKey(HeardOf(event), press);
}

// A release repeats its press's code, whatever the modifiers did meanwhile. A
// release without a press seen (a key already down at start or at focus-in)
// never reaches the stores.
void TakeRelease(const XKeyEvent& event) {
  KeyEvent& press = keys.down[event.keycode & 0xff];
  KeyEvent release = press;
  release.press = false;
  release.ctrl = event.state & ControlMask;
  release.alt = event.state & keys.altMask;
  press.code = 0;
  OfferKey(HeardOf(event), release);  // a release of code 0 reaches no store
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

bool KeyConnectionSeesWindow(unsigned long window) {
  XWindowAttributes attributes;
  return keys.display && XGetWindowAttributes(keys.display, window, &attributes) != 0;
}

void WatchKeysOf(unsigned long window) {
  keys.altMask = FindAltMask(keys.display);
  // Without detectable auto-repeat a held key would give release+press pairs.
  XkbSetDetectableAutoRepeat(keys.display, True, nullptr);
  // KeymapState: the server follows each FocusIn with the keys then held.
  // StructureNotify: DestroyNotify when another client destroys the window.
  XSelectInput(
      keys.display, window,
      KeyPressMask | KeyReleaseMask | FocusChangeMask | KeymapStateMask | StructureNotifyMask);
  XFlush(keys.display);
}

int KeyConnectionDescriptor() { return keys.display ? ConnectionNumber(keys.display) : -1; }

bool KeyEventsQueued() { return keys.display && XEventsQueued(keys.display, QueuedAlready) > 0; }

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
    // xmodmap or setxkbmap mid-game may move AltGr to another modifier.
    else if (event.type == MappingNotify)
      FollowMappingChange(event.xmapping);
    // Only our window is watched on this connection, so any DestroyNotify is its.
    else if (event.type == DestroyNotify)
      OurWindowDestroyed();
  }
}

void CloseKeyConnection() {
  if (!keys.display) return;
  XCloseDisplay(keys.display);
  keys = KeyConnection{};
}

}  // namespace console::window
