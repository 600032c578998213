#include "console/window/key_table.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <span>

#include "console/view_seam.h"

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

}  // namespace console::window
