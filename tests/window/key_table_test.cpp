/*
 * Checks how the facts of an X key press become the console's code and scan code. The table feeds
 * TranslateKey one key at a time, and the two tests after it cover what the table loop does not
 * compare: the modifier flags, and the range of codes given to keys without one of their own. No X
 * server is needed, since keysyms and keycodes are passed in as plain numbers.
 */
#include "console/window/x_keys.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "console/key_codes.h"

namespace console::window {
namespace {

struct Case {
  const char* what;
  // Holds the keysym under the current modifiers, the key's plain keysym, the keycode, then Ctrl
  // and Alt. Rows that leave out the last two mean neither is held.
  XKeyFacts key;
  int32_t code;
  // Mostly the keycode less 8, so 'a' is 38 - 8 = 30. F11, F12, Up and Delete differ: Up expects
  // 0x48, where 111 - 8 would be 103.
  int scan;
};

// evdev keycodes as Xvfb and every modern server report them.
constexpr unsigned KcA = 38, KcH = 43, Kc1 = 10, KcSpace = 65, KcTab = 23, KcReturn = 36;
constexpr unsigned KcShiftL = 50, KcShiftR = 62, KcCtrlL = 37, KcCtrlR = 105;
constexpr unsigned KcAltL = 64, KcAltR = 108, KcCaps = 66, KcNum = 77, KcScroll = 78;
constexpr unsigned KcPause = 127, KcF1 = 67, KcF10 = 76, KcF11 = 95, KcF12 = 96;
// The separate Up and Delete keys have other keycodes than the keypad keys, whose meaning turns on
// Num Lock.
constexpr unsigned KcUp = 111, KcDelete = 119, KcKp7 = 79, KcKpDecimal = 91, KcKpEnter = 104;
constexpr unsigned KcKpAdd = 86, KcKp5 = 84, KcSuperL = 133, KcMenu = 135, KcMute = 121;
// These three are paired with keysyms outside Latin-1, so their codes come from the keycode: for
// KcE, KeyOther + 256 + 26.
constexpr unsigned KcE = 26, KcB = 56, KcS = 39;

// The first keysym usually decides: keypad 7 is '7' or Home by Num Lock. The plain one steps in
// where the first is missing or is F13 on the F1 key. Ctrl leaves letters as they are but turns
// Pause into Break, whichever keysym the layout gives.
const Case Cases[] = {
    {"letter", {'a', 'a', KcA}, 'a', 30},
    {"letter with Shift", {'A', 'a', KcA}, 'A', 30},
    {"Ctrl+letter is the letter", {'a', 'a', KcA, true}, 'a', 30},
    {"Ctrl+H is not Backspace", {'h', 'h', KcH, true}, 'h', 35},
    {"Ctrl+Shift+letter is the capital", {'A', 'a', KcA, true}, 'A', 30},
    {"Shift+digit", {'!', '1', Kc1}, '!', 2},
    {"space", {' ', ' ', KcSpace}, ' ', 57},
    {"Latin-1 character", {0xe9, 0xe9, 24}, 0xe9, 16},
    {"Enter", {XK_Return, XK_Return, KcReturn}, KeyEnter, 28},
    {"Ctrl+Enter", {XK_Return, XK_Return, KcReturn, true}, KeyEnter, 28},
    {"Shift+Tab", {XK_ISO_Left_Tab, XK_Tab, KcTab}, KeyTab, 15},
    {"Left Shift", {XK_Shift_L, XK_Shift_L, KcShiftL}, KeyLeftShift, 42},
    {"Right Shift", {XK_Shift_R, XK_Shift_R, KcShiftR}, KeyRightShift, 54},
    {"Left Ctrl", {XK_Control_L, XK_Control_L, KcCtrlL}, KeyLeftCtrl, 29},
    {"Right Ctrl", {XK_Control_R, XK_Control_R, KcCtrlR}, KeyRightCtrl, 97},
    {"Left Alt", {XK_Alt_L, XK_Alt_L, KcAltL}, KeyLeftAlt, 56},
    {"Left Alt with Shift (Meta)", {XK_Meta_L, XK_Alt_L, KcAltL}, KeyLeftAlt, 56},
    {"Right Alt", {XK_Alt_R, XK_Alt_R, KcAltR}, KeyRightAlt, 100},
    {"AltGr", {XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, KcAltR}, KeyRightAlt, 100},
    {"Caps Lock", {XK_Caps_Lock, XK_Caps_Lock, KcCaps}, KeyCapsLock, 58},
    {"Num Lock", {XK_Num_Lock, XK_Num_Lock, KcNum}, KeyNumLock, 69},
    {"Scroll Lock", {XK_Scroll_Lock, XK_Scroll_Lock, KcScroll}, KeyScrollLock, 70},
    {"F1", {XK_F1, XK_F1, KcF1}, 0x3b00, 0x3b},
    {"Shift+F1 on a layout that makes it F13", {XK_F13, XK_F1, KcF1}, 0x3b00, 0x3b},
    {"F10", {XK_F10, XK_F10, KcF10}, 0x4400, 0x44},
    {"F11", {XK_F11, XK_F11, KcF11}, 0x8500, 0x85},
    {"F12", {XK_F12, XK_F12, KcF12}, 0x8600, 0x86},
    {"Up", {XK_Up, XK_Up, KcUp}, KeyUp, 0x48},
    {"Delete", {XK_Delete, XK_Delete, KcDelete}, KeyDelete, 0x53},
    {"keypad 7, Num Lock on", {XK_KP_7, XK_KP_Home, KcKp7}, '7', 71},
    {"keypad 7, Num Lock off", {XK_KP_Home, XK_KP_Home, KcKp7}, KeyHome, 0x47},
    {"keypad point, Num Lock on", {XK_KP_Decimal, XK_KP_Delete, KcKpDecimal}, '.', 83},
    {"keypad point, Num Lock off", {XK_KP_Delete, XK_KP_Delete, KcKpDecimal}, KeyDelete, 0x53},
    {"keypad plus", {XK_KP_Add, XK_KP_Add, KcKpAdd}, '+', 78},
    {"keypad Enter", {XK_KP_Enter, XK_KP_Enter, KcKpEnter}, KeyEnter, 96},
    {"keypad 5, Num Lock off", {XK_KP_Begin, XK_KP_Begin, KcKp5}, KeyOther + 4, 76},
    {"Pause", {XK_Pause, XK_Pause, KcPause}, KeyPause, 119},
    {"Ctrl+Pause as Break", {XK_Break, XK_Pause, KcPause, true}, KeyBreak, 119},
    {"Ctrl+Pause on a layout without Break", {XK_Pause, XK_Pause, KcPause, true}, KeyBreak, 119},
    {"Super", {XK_Super_L, XK_Super_L, KcSuperL}, KeyOther, 125},
    {"Menu", {XK_Menu, XK_Menu, KcMenu}, KeyOther + 2, 127},
    // Characters outside Latin-1 are not letters: never the key's Latin one.
    {"AltGr+e, the euro sign", {XK_EuroSign, 'e', KcE}, KeyOther + 256 + KcE, KcE - 8},
    {"AltGr+b, a Unicode keysym", {0x100201c, 'b', KcB}, KeyOther + 256 + KcB, KcB - 8},
    {"Cyrillic letter on a us,ru layout",
     {XK_Cyrillic_yeru, 's', KcS},
     KeyOther + 256 + KcS,
     KcS - 8},
    {"a level without a keysym falls back to the key's", {0 /* NoSymbol */, 'a', KcA}, 'a', 30},
    {"a key without a code of its own",
     {0x1008ff12, 0x1008ff12, KcMute},
     KeyOther + 256 + KcMute,
     113},
};

TEST(KeyTable, CodesAndScanCodes) {
  for (const Case& c : Cases) {
    KeyEvent event = TranslateKey(c.key);
    EXPECT_EQ(event.code, c.code) << c.what;
    EXPECT_EQ(event.scan, c.scan) << c.what;
    // The facts say nothing of press or release, so the result must come out as a press.
    EXPECT_TRUE(event.press) << c.what;
  }
}

// The table loop never looks at ctrl or alt, so a translation that lost them would pass there and
// fail here.
TEST(KeyTable, ModifierStateIsPassedOn) {
  KeyEvent altEnter = TranslateKey({XK_Return, XK_Return, KcReturn, false, true});
  EXPECT_TRUE(altEnter.alt);
  EXPECT_FALSE(altEnter.ctrl);
  EXPECT_EQ(altEnter.code, KeyEnter);
  // Unlike Pause, Scroll Lock keeps its own code while Ctrl is held.
  KeyEvent ctrlScroll = TranslateKey({XK_Scroll_Lock, XK_Scroll_Lock, KcScroll, true, false});
  EXPECT_TRUE(ctrlScroll.ctrl);
  EXPECT_EQ(ctrlScroll.code, KeyScrollLock);
}

// Runs through 8 to 255, the whole range of keycodes in the X protocol.
TEST(KeyTable, OtherCodesStayClearOfTheTable) {
  // Codes of our own must not collide with the lock, modifier, Pause and Break codes.
  for (unsigned keycode = 8; keycode < 256; ++keycode) {
    // Both keysyms are the same and name no character, so the plain one offers no way out and the
    // code has to come from the keycode.
    int32_t code = TranslateKey({0x1008ff00, 0x1008ff00, keycode}).code;
    // The table expects KeyOther, KeyOther + 2 and KeyOther + 4 for fixed keys. A code made of
    // KeyOther plus the keycode less 8 would fail here for keycodes 8 to 14; adding 256 + keycode
    // starts at KeyOther + 264.
    EXPECT_GT(code, KeyOther + 6) << keycode;
  }
}

}  // namespace
}  // namespace console::window
