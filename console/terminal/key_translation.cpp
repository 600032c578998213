#include "console/terminal/key_translation.h"

#include <curses.h>

#include <span>

#include "console/view_seam.h"

namespace console::terminal {
namespace {

struct CursesCode {
  int key;
  int32_t code;
};

// ncurses's names for the keys the Console has codes for. The keypad's
// corners are the navigation keys they carry; its centre has no code of its own.
constexpr CursesCode NamedKeys[] = {
    // clang-format off
    {KEY_HOME, KeyHome},       {KEY_UP, KeyUp},          {KEY_PPAGE, KeyPageUp},
    {KEY_LEFT, KeyLeft},       {KEY_RIGHT, KeyRight},    {KEY_END, KeyEnd},
    {KEY_DOWN, KeyDown},       {KEY_NPAGE, KeyPageDown}, {KEY_IC, KeyInsert},
    {KEY_DC, KeyDelete},       {KEY_BACKSPACE, KeyBackspace},
    {KEY_ENTER, KeyEnter},     {KEY_BTAB, KeyTab},
    {KEY_A1, KeyHome},         {KEY_A3, KeyPageUp},      {KEY_C1, KeyEnd},
    {KEY_C3, KeyPageDown},     {KEY_B2, KeyKeypadCentre},
    // clang-format on
};

// Control characters that are keys of their own rather than Ctrl+letter;
// Ctrl+C and Ctrl+S are the Console's Break and Pause, with Ctrl held.
struct ControlKey {
  int ch;
  int32_t code;
  bool ctrl;
};
constexpr ControlKey ControlKeys[] = {
    // clang-format off
    {8, KeyBackspace, false},  {127, KeyBackspace, false}, {9, KeyTab, false},
    {13, KeyEnter, false},     {10, KeyEnter, false},      {27, KeyEscape, false},
    {3, KeyBreak, true},       {19, KeyPause, true},
    // clang-format on
};
constexpr int CtrlZ = 26;
constexpr int CtrlSpace = 0;

// A character outside Latin-1 is a key without a character, as in the window.
constexpr int32_t UnshownCharacter = KeyOther + 8;

int32_t Find(std::span<const CursesCode> table, int key) {
  for (const CursesCode& entry : table)
    if (entry.key == key) return entry.code;
  return 0;
}

// F1 to F12; terminals send Shift+F1 and Ctrl+F1 as F13 and F25, which stay F1.
int32_t FunctionKeyCode(int key) {
  if (key < KEY_F(1) || key > KEY_F(48)) return 0;
  return FunctionKey((key - KEY_F(1)) % 12 + 1);
}

TranslatedKey Press(int32_t code, bool alt, bool ctrl = false) {
  TranslatedKey out;
  out.action = KeyAction::Tap;
  out.event.code = code;
  out.event.alt = alt;
  out.event.ctrl = ctrl;
  if (IsExtendedKey(code)) out.event.scan = ExtendedScanCode(code);
  return out;
}

TranslatedKey Character(int ch, bool alt) {
  if (ch == CtrlZ && !alt) return {KeyAction::Suspend, {}};
  for (const ControlKey& key : ControlKeys)
    if (key.ch == ch) return Press(key.code, alt, key.ctrl);
  // Ctrl with a letter is the letter; with Shift a terminal cannot tell.
  if (ch >= 1 && ch <= 26) return Press(96 + ch, alt, true);
  if (ch == CtrlSpace) return Press(' ', alt, true);
  if (ch >= 28 && ch <= 31) return Press(64 + ch, alt, true);  // Ctrl+\ ] ^ _
  if ((ch >= 32 && ch <= 126) || (ch >= 0xa0 && ch <= 0xff)) return Press(ch, alt);
  if (ch > 0xff) return Press(UnshownCharacter, alt);
  return {};
}

}  // namespace

TranslatedKey TranslateTerminalKey(const TerminalKey& key) {
  if (!key.functionKey) return Character(key.value, key.alt);
  if (int32_t code = FunctionKeyCode(key.value)) return Press(code, key.alt);
  if (int32_t code = Find(NamedKeys, key.value)) return Press(code, key.alt);
  return {};
}

}  // namespace console::terminal
