#include "console/browser/key_translation.h"

#include <cstdint>
#include <span>

#include "console/view_seam.h"

namespace console::browser {
namespace {

// Each physical key with the Linux input code the X server sees for it (its
// keycode is this plus 8): the window's scan code is that code, and an
// unnamed key's code is built from the keycode, so both views agree.
// fixed: the key's code whatever the layout; 0 takes it from KeyboardEvent.key.
struct PhysicalKey {
  std::string_view code;
  uint8_t input;
  int32_t fixed;
};

constexpr PhysicalKey PhysicalKeys[] = {
    // clang-format off
    {"Escape", 1, KeyEscape},
    {"Digit1", 2, 0}, {"Digit2", 3, 0}, {"Digit3", 4, 0}, {"Digit4", 5, 0}, {"Digit5", 6, 0},
    {"Digit6", 7, 0}, {"Digit7", 8, 0}, {"Digit8", 9, 0}, {"Digit9", 10, 0}, {"Digit0", 11, 0},
    {"Minus", 12, 0}, {"Equal", 13, 0}, {"Backspace", 14, KeyBackspace}, {"Tab", 15, KeyTab},
    {"KeyQ", 16, 0}, {"KeyW", 17, 0}, {"KeyE", 18, 0}, {"KeyR", 19, 0}, {"KeyT", 20, 0},
    {"KeyY", 21, 0}, {"KeyU", 22, 0}, {"KeyI", 23, 0}, {"KeyO", 24, 0}, {"KeyP", 25, 0},
    {"BracketLeft", 26, 0}, {"BracketRight", 27, 0}, {"Enter", 28, KeyEnter},
    {"ControlLeft", 29, KeyLeftCtrl},
    {"KeyA", 30, 0}, {"KeyS", 31, 0}, {"KeyD", 32, 0}, {"KeyF", 33, 0}, {"KeyG", 34, 0},
    {"KeyH", 35, 0}, {"KeyJ", 36, 0}, {"KeyK", 37, 0}, {"KeyL", 38, 0},
    {"Semicolon", 39, 0}, {"Quote", 40, 0}, {"Backquote", 41, 0},
    {"ShiftLeft", 42, KeyLeftShift}, {"Backslash", 43, 0},
    {"KeyZ", 44, 0}, {"KeyX", 45, 0}, {"KeyC", 46, 0}, {"KeyV", 47, 0}, {"KeyB", 48, 0},
    {"KeyN", 49, 0}, {"KeyM", 50, 0}, {"Comma", 51, 0}, {"Period", 52, 0}, {"Slash", 53, 0},
    {"ShiftRight", 54, KeyRightShift}, {"NumpadMultiply", 55, '*'},
    {"AltLeft", 56, KeyLeftAlt}, {"Space", 57, 0}, {"CapsLock", 58, KeyCapsLock},
    {"F1", 59, KeyF1},          {"F2", 60, KeyF1 + 0x100}, {"F3", 61, KeyF1 + 0x200},
    {"F4", 62, KeyF1 + 0x300},  {"F5", 63, KeyF1 + 0x400}, {"F6", 64, KeyF1 + 0x500},
    {"F7", 65, KeyF1 + 0x600},  {"F8", 66, KeyF1 + 0x700}, {"F9", 67, KeyF1 + 0x800},
    {"F10", 68, KeyF1 + 0x900}, {"NumLock", 69, KeyNumLock}, {"ScrollLock", 70, KeyScrollLock},
    {"Numpad7", 71, 0}, {"Numpad8", 72, 0}, {"Numpad9", 73, 0}, {"NumpadSubtract", 74, '-'},
    {"Numpad4", 75, 0}, {"Numpad5", 76, 0}, {"Numpad6", 77, 0}, {"NumpadAdd", 78, '+'},
    {"Numpad1", 79, 0}, {"Numpad2", 80, 0}, {"Numpad3", 81, 0}, {"Numpad0", 82, 0},
    {"NumpadDecimal", 83, 0}, {"IntlBackslash", 86, 0},
    {"F11", 87, KeyF11}, {"F12", 88, KeyF12}, {"IntlRo", 89, 0},
    {"NumpadEnter", 96, KeyEnter}, {"ControlRight", 97, KeyRightCtrl},
    {"NumpadDivide", 98, '/'}, {"PrintScreen", 99, KeyOther + 3}, {"AltRight", 100, KeyRightAlt},
    {"Home", 102, KeyHome}, {"ArrowUp", 103, KeyUp}, {"PageUp", 104, KeyPageUp},
    {"ArrowLeft", 105, KeyLeft}, {"ArrowRight", 106, KeyRight}, {"End", 107, KeyEnd},
    {"ArrowDown", 108, KeyDown}, {"PageDown", 109, KeyPageDown},
    {"Insert", 110, KeyInsert}, {"Delete", 111, KeyDelete}, {"Pause", 119, KeyPause},
    {"IntlYen", 124, 0},
    {"MetaLeft", 125, KeyOther}, {"MetaRight", 126, KeyOther + 1},
    {"ContextMenu", 127, KeyOther + 2},
    // clang-format on
};

// The keypad follows Num Lock, which the browser applies to its key names.
struct NamedKey {
  std::string_view key;
  int32_t code;
};
constexpr NamedKey KeypadNames[] = {
    // clang-format off
    {"Home", KeyHome},   {"ArrowUp", KeyUp},       {"PageUp", KeyPageUp},
    {"ArrowLeft", KeyLeft}, {"ArrowRight", KeyRight}, {"End", KeyEnd},
    {"ArrowDown", KeyDown}, {"PageDown", KeyPageDown}, {"Insert", KeyInsert},
    {"Delete", KeyDelete},  {"Clear", KeyOther + 4},
    // clang-format on
};

// Anything the table lacks: one code per X keycode, above the named ones, as
// in the window; a key the browser cannot place gets the last of them.
constexpr int32_t UnnamedKeyBase = KeyOther + 256;
constexpr int32_t UnplacedKey = UnnamedKeyBase + 255;

const PhysicalKey* Find(std::string_view code) {
  for (const PhysicalKey& entry : PhysicalKeys)
    if (entry.code == code) return &entry;
  return nullptr;
}

// The one character of a key name in printable ASCII or the rest of Latin-1
// (UTF-8, at most two bytes); 0 for a name ("Dead", "Shift") or any other.
int32_t Character(std::string_view key) {
  if (key.size() == 1 && key[0] >= 0x20 && key[0] <= 0x7e) return key[0];
  if (key.size() == 2) {
    const auto lead = static_cast<unsigned char>(key[0]);
    const auto tail = static_cast<unsigned char>(key[1]);
    if ((lead == 0xc2 || lead == 0xc3) && (tail & 0xc0) == 0x80) {
      const int32_t ch = (lead & 0x1f) << 6 | (tail & 0x3f);
      if (ch >= 0xa0) return ch;
    }
  }
  return 0;
}

bool IsKeypad(std::string_view code) { return code.starts_with("Numpad"); }

int32_t CodeOf(const BrowserKey& key, const PhysicalKey* physical) {
  if (key.code == "Pause" || key.key == "Pause" || key.key == "Cancel")
    return key.ctrl ? KeyBreak : KeyPause;
  // A second Break for keyboards without Pause (laptops, most compact ones).
  if (key.code == "Backspace" && key.ctrl && key.shift) return KeyBreak;
  if (!physical) return Character(key.key) ? Character(key.key) : UnplacedKey;
  if (physical->fixed) return physical->fixed;
  if (IsKeypad(key.code))
    for (const NamedKey& named : KeypadNames)
      if (named.key == key.key) return named.code;
  // Ctrl leaves the key's character as it is, so Ctrl+letter is the letter.
  if (int32_t ch = Character(key.key)) return ch;
  return UnnamedKeyBase + physical->input + 8;
}

bool IsModifier(std::string_view code) {
  for (std::string_view name : {"ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft",
                                "AltRight", "MetaLeft", "MetaRight"})
    if (code == name) return true;
  return false;
}

// The combinations the Console handles itself: Break (Ctrl+Pause,
// Ctrl+Shift+Backspace, Ctrl+Scroll Lock), Pause (Ctrl+Num Lock), Alt+Enter.
// Every other combination with Ctrl, Alt or Meta is the browser's: zoom,
// reload, find, history, the system's own.
bool GamesCombination(const BrowserKey& key) {
  if (key.meta) return false;
  if (key.ctrl && !key.alt)
    return key.code == "Pause" || key.code == "ScrollLock" || key.code == "NumLock" ||
           (key.code == "Backspace" && key.shift);
  return key.alt && !key.ctrl && !key.shift && (key.code == "Enter" || key.code == "NumpadEnter");
}

}  // namespace

bool BrowserKeeps(const BrowserKey& key) {
  if (key.code == "F5" || key.code == "F11") return true;
  // A modifier alone is held for the combinations the game has.
  if (IsModifier(key.code)) return false;
  if (!key.ctrl && !key.alt && !key.meta) return key.code == "Tab";  // focus moves on
  return !GamesCombination(key);
}

bool AnswersDialog(const BrowserKey& key, bool* yes) {
  if (key.alt || key.ctrl || key.meta) return false;
  *yes = key.key == "y" || key.key == "Y";
  return *yes || key.key == "n" || key.key == "N";
}

KeyEvent TranslateBrowserKey(const BrowserKey& key) {
  const PhysicalKey* physical = Find(key.code);
  KeyEvent event;
  event.code = CodeOf(key, physical);
  event.press = true;
  event.alt = key.alt;
  event.ctrl = key.ctrl;
  // Extended keys carry their BIOS scan code in the code itself; for the rest
  // the input code is the PC set-1 scan code, as the window's keycode - 8.
  if (IsExtendedKey(event.code))
    event.scan = ExtendedScanCode(event.code);
  else if (physical)
    event.scan = physical->input;
  return event;
}

}  // namespace console::browser
