#include "console/window/x_keys.h"

#include <X11/X.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <X11/Xutil.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "console/view_seam.h"
#include "console/window/window_gone.h"

namespace console::window {
namespace {

struct KeysymCode {
  unsigned long keysym;
  int32_t code;
};

// Keys whose code does not depend on Shift: looked up by the unshifted keysym,
// so Shift+F1 stays F1 and Shift+Alt stays Alt whatever the layout's level 1 says.
constexpr KeysymCode FixedKeys[] = {
    // clang-format off
    {XK_Shift_L, KeyLeftShift},     {XK_Shift_R, KeyRightShift},
    {XK_Control_L, KeyLeftCtrl},    {XK_Control_R, KeyRightCtrl},
    {XK_Alt_L, KeyLeftAlt},         {XK_Alt_R, KeyRightAlt},
    {XK_Meta_L, KeyLeftAlt},        {XK_Meta_R, KeyRightAlt},
    {XK_ISO_Level3_Shift, KeyRightAlt},  // AltGr
    {XK_Num_Lock, KeyNumLock},      {XK_Caps_Lock, KeyCapsLock},
    {XK_Scroll_Lock, KeyScrollLock},
    {XK_F1, FunctionKey(1)},        {XK_F2, FunctionKey(2)},
    {XK_F3, FunctionKey(3)},        {XK_F4, FunctionKey(4)},
    {XK_F5, FunctionKey(5)},        {XK_F6, FunctionKey(6)},
    {XK_F7, FunctionKey(7)},        {XK_F8, FunctionKey(8)},
    {XK_F9, FunctionKey(9)},        {XK_F10, FunctionKey(10)},
    {XK_F11, KeyF11},               {XK_F12, KeyF12},
    {XK_Home, KeyHome},             {XK_Up, KeyUp},
    {XK_Prior, KeyPageUp},          {XK_Left, KeyLeft},
    {XK_Right, KeyRight},           {XK_End, KeyEnd},
    {XK_Down, KeyDown},             {XK_Next, KeyPageDown},
    {XK_Insert, KeyInsert},         {XK_Delete, KeyDelete},
    {XK_BackSpace, KeyBackspace},   {XK_Tab, KeyTab},
    {XK_Return, KeyEnter},          {XK_Escape, KeyEscape},
    // clang-format on
};

// The keypad follows Num Lock (and Shift), so it is looked up by the layout keysym.
constexpr KeysymCode KeypadKeys[] = {
    // clang-format off
    {XK_KP_0, '0'}, {XK_KP_1, '1'}, {XK_KP_2, '2'}, {XK_KP_3, '3'}, {XK_KP_4, '4'},
    {XK_KP_5, '5'}, {XK_KP_6, '6'}, {XK_KP_7, '7'}, {XK_KP_8, '8'}, {XK_KP_9, '9'},
    {XK_KP_Decimal, '.'},        {XK_KP_Divide, '/'},        {XK_KP_Multiply, '*'},
    {XK_KP_Subtract, '-'},       {XK_KP_Add, '+'},           {XK_KP_Enter, KeyEnter},
    {XK_KP_Home, KeyHome},       {XK_KP_Up, KeyUp},          {XK_KP_Prior, KeyPageUp},
    {XK_KP_Left, KeyLeft},       {XK_KP_Right, KeyRight},    {XK_KP_End, KeyEnd},
    {XK_KP_Down, KeyDown},       {XK_KP_Next, KeyPageDown},  {XK_KP_Insert, KeyInsert},
    {XK_KP_Delete, KeyDelete},
    // clang-format on
};

// Keys the table has no code for get fixed codes of our own from KeyOther up.
constexpr KeysymCode OtherKeys[] = {
    // clang-format off
    {XK_Super_L, KeySuperLeft},  {XK_Super_R, KeySuperRight}, {XK_Menu, KeyMenu},
    {XK_Print, KeyPrint},        {XK_KP_Begin, KeyKeypadCentre}, {XK_Hyper_L, KeyHyperLeft},
    {XK_Hyper_R, KeyHyperRight},
    // clang-format on
};
// Anything else: one code per X keycode, above the named ones.
constexpr int32_t UnnamedKeyBase = KeyOther + 256;

int32_t Find(std::span<const KeysymCode> table, unsigned long keysym) {
  for (const KeysymCode& entry : table)
    if (entry.keysym == keysym) return entry.code;
  return 0;
}

// Printable ASCII and the rest of Latin-1: keysym and character coincide.
int32_t Character(unsigned long keysym) {
  if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
    return static_cast<int32_t>(keysym);
  return 0;
}

int32_t CodeOf(const XKeyFacts& key) {
  // Ctrl+Pause arrives as Break on most layouts, but not on all.
  if (key.layoutKeysym == XK_Break || (key.unshiftedKeysym == XK_Pause && key.ctrl))
    return KeyBreak;
  if (key.unshiftedKeysym == XK_Pause) return KeyPause;
  if (int32_t code = Find(FixedKeys, key.unshiftedKeysym)) return code;
  if (int32_t code = Find(KeypadKeys, key.layoutKeysym)) return code;
  // X keeps Ctrl out of the keysym, so Ctrl+letter is the letter itself.
  if (int32_t code = Character(key.layoutKeysym)) return code;
  // A character the code page cannot show (the euro sign, Cyrillic) is no
  // character at all, never the letter printed on the key.
  if (key.layoutKeysym == NoSymbol)
    if (int32_t code = Character(key.unshiftedKeysym)) return code;
  if (int32_t code = Find(OtherKeys, key.unshiftedKeysym)) return code;
  return UnnamedKeyBase + static_cast<int32_t>(key.keycode);
}

}  // namespace

KeyEvent TranslateKey(const XKeyFacts& key) {
  KeyEvent event;
  event.code = CodeOf(key);
  event.press = true;
  event.alt = key.alt;
  event.ctrl = key.ctrl;
  // Extended keys carry their BIOS scan code in the code itself; for the rest
  // the evdev keycode minus 8 is the PC set-1 scan code.
  if (IsExtendedKey(event.code))
    event.scan = ExtendedScanCode(event.code);
  else if (key.keycode >= 8)
    event.scan = static_cast<uint8_t>(key.keycode - 8);
  return event;
}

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
