// Key codes of presses; a release is the negative of its press.
#pragma once

#include <cstdint>

namespace console {

inline constexpr int32_t KeyBackspace = 8, KeyTab = 9, KeyEnter = 13, KeyEscape = 27;
inline constexpr int32_t KeyF1 = 0x3B00;  // F1..F10: FunctionKey(n)
inline constexpr int32_t KeyF11 = 0x8500, KeyF12 = 0x8600;
// Fn's code, n from 1 to 12: F1 to F10 are their scan codes 0x3B to 0x44 times 256.
constexpr int32_t FunctionKey(int n) {
  return n <= 10 ? KeyF1 + 256 * (n - 1) : n == 11 ? KeyF11 : KeyF12;
}
inline constexpr int32_t KeyHome = 0x4700, KeyUp = 0x4800, KeyPageUp = 0x4900;
inline constexpr int32_t KeyLeft = 0x4B00, KeyRight = 0x4D00, KeyEnd = 0x4F00;
inline constexpr int32_t KeyDown = 0x5000, KeyPageDown = 0x5100;
inline constexpr int32_t KeyInsert = 0x5200, KeyDelete = 0x5300;
inline constexpr int32_t KeyNumLock = 100300, KeyCapsLock = 100301, KeyScrollLock = 100302;
inline constexpr int32_t KeyRightShift = 100303, KeyLeftShift = 100304;
inline constexpr int32_t KeyRightCtrl = 100305, KeyLeftCtrl = 100306;
inline constexpr int32_t KeyRightAlt = 100307, KeyLeftAlt = 100308;
// Keys the table leaves to us: outside every range above.
inline constexpr int32_t KeyPause = 100400, KeyBreak = 100401;
inline constexpr int32_t KeyOther = 100500;  // first code for other keys (Super, Menu, ...)
// Keys without a code of their own that the views name; KeyKeypadCentre is
// the keypad's 5 without Num Lock.
inline constexpr int32_t KeySuperLeft = KeyOther, KeySuperRight = KeyOther + 1;
inline constexpr int32_t KeyMenu = KeyOther + 2, KeyPrint = KeyOther + 3;
inline constexpr int32_t KeyKeypadCentre = KeyOther + 4;
inline constexpr int32_t KeyHyperLeft = KeyOther + 5, KeyHyperRight = KeyOther + 6;

// Keys that the keyboard buffer holds as (0, scan code): the F-keys and the
// navigation block, whose codes are their scan code times 256.
constexpr bool IsExtendedKey(int32_t code) {
  if (code >= KeyF1 && code <= FunctionKey(10)) return code % 256 == 0;
  switch (code) {
    // clang-format off
    case KeyF11: case KeyF12:
    case KeyHome: case KeyUp: case KeyPageUp: case KeyLeft: case KeyRight:
    case KeyEnd: case KeyDown: case KeyPageDown: case KeyInsert: case KeyDelete:
      // clang-format on
      return true;
    default:
      return false;
  }
}

// An extended key's PC scan code, which its code carries in the high byte.
constexpr uint8_t ExtendedScanCode(int32_t code) { return static_cast<uint8_t>(code >> 8); }

}  // namespace console
