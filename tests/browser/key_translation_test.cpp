// The browser's key events as the Console's codes: the same codes and scan
// codes as the window gives for the same keys (tests/window/key_table_test.cpp),
// the browser's own keys left to it, and releases that repeat their press.
#include "console/browser/key_translation.h"

#include <gtest/gtest.h>

#include "console/browser/held_keys.h"
#include "console/key_codes.h"

namespace console::browser {
namespace {

struct Case {
  const char* code;
  const char* key;
  int modifiers;  // 1 Ctrl, 2 Alt, 4 Shift
  int32_t want;
  uint8_t scan;
};

BrowserKey Key(const Case& c) {
  return {c.code, c.key, (c.modifiers & 1) != 0, (c.modifiers & 2) != 0, (c.modifiers & 4) != 0};
}

TEST(BrowserKeys, GiveTheWindowsCodesAndScanCodes) {
  const Case cases[] = {
      {"KeyA", "a", 0, 'a', 30},
      {"KeyA", "A", 4, 'A', 30},
      {"KeyA", "a", 1, 'a', 30},  // Ctrl+letter is the letter
      {"KeyQ", "a", 0, 'a', 16},  // a French layout: the character, the key's own scan code
      {"Digit1", "!", 4, '!', 2},
      {"Space", " ", 0, ' ', 57},
      {"Enter", "Enter", 0, KeyEnter, 28},
      {"NumpadEnter", "Enter", 0, KeyEnter, 96},
      {"Backspace", "Backspace", 0, KeyBackspace, 14},
      {"Escape", "Escape", 0, KeyEscape, 1},
      {"F1", "F1", 0, KeyF1, 59},
      {"F1", "F1", 4, KeyF1, 59},  // Shift leaves an F-key as it is
      {"F10", "F10", 0, KeyF1 + 0x900, 68},
      {"F12", "F12", 0, KeyF12, 134},
      {"ArrowUp", "ArrowUp", 0, KeyUp, 72},
      {"Delete", "Delete", 0, KeyDelete, 83},
      {"PageDown", "PageDown", 0, KeyPageDown, 81},
      {"Numpad7", "7", 0, '7', 71},        // Num Lock on
      {"Numpad7", "Home", 0, KeyHome, 71},  // off: the navigation key
      {"Numpad5", "Clear", 0, KeyOther + 4, 76},
      {"ShiftLeft", "Shift", 4, KeyLeftShift, 42},
      {"ControlRight", "Control", 1, KeyRightCtrl, 97},
      {"AltRight", "AltGraph", 0, KeyRightAlt, 100},
      {"CapsLock", "CapsLock", 0, KeyCapsLock, 58},
      {"MetaLeft", "Meta", 0, KeyOther, 125},
      {"Pause", "Pause", 0, KeyPause, 119},
      {"Pause", "Cancel", 1, KeyBreak, 119},  // Ctrl+Pause
      {"Backspace", "Backspace", 5, KeyBreak, 14},  // Ctrl+Shift+Backspace, for keyboards without Pause
      {"Backspace", "Backspace", 1, KeyBackspace, 14},  // without Shift no Break
      {"KeyE", "\xc3\xa9", 0, 0xe9, 18},            // é: Latin-1, so a character
      {"KeyE", "\xe2\x82\xac", 2, KeyOther + 256 + 18 + 8, 18},  // €: not in the code page
      {"BracketLeft", "Dead", 0, KeyOther + 256 + 26 + 8, 26},     // a dead key
      {"Lang1", "a", 0, 'a', 0},  // a key the table lacks, with a character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.key);
    const KeyEvent event = TranslateBrowserKey(Key(c));
    EXPECT_EQ(event.code, c.want);
    EXPECT_EQ(event.scan, c.scan);
    EXPECT_TRUE(event.press);
    EXPECT_EQ(event.ctrl, (c.modifiers & 1) != 0);
    EXPECT_EQ(event.alt, (c.modifiers & 2) != 0);
  }
}

TEST(BrowserKeys, TheBrowserKeepsItsOwn) {
  // code, key, Ctrl, Alt, Shift, Meta
  const BrowserKey kept[] = {
      {"KeyW", "w", true},         {"KeyT", "t", true},
      {"KeyL", "l", true},         {"F5", "F5"},
      {"F11", "F11"},              {"KeyI", "I", true, false, true},
      {"Equal", "+", true, false, true},  // zoom in, out and back
      {"Minus", "-", true},        {"Digit0", "0", true},
      {"NumpadAdd", "+", true},    {"KeyR", "r", true},
      {"KeyF", "f", true},         {"ArrowLeft", "ArrowLeft", false, true},
      {"KeyA", "a", true},         {"Backspace", "Backspace", true},  // Break needs Shift too
      {"Pause", "Pause", false, true},  // Alt+Pause is no Break
      {"Enter", "Enter", true},    {"Enter", "Enter", false, true, true},
      {"KeyX", "x", false, false, false, true},
      {"Pause", "Cancel", true, false, false, true},
      {"Tab", "Tab"},              {"Tab", "Tab", false, false, true},
      {"Tab", "Tab", true},
  };
  for (const BrowserKey& key : kept)
    EXPECT_TRUE(BrowserKeeps(key)) << key.code << " ctrl " << key.ctrl << " alt " << key.alt;
  const BrowserKey games[] = {
      {"KeyW", "w"},
      {"F4", "F4"},
      {"Enter", "Enter", false, true},  // Alt+Enter, swallowed
      {"NumpadEnter", "Enter", false, true},
      {"Pause", "Cancel", true},        // Break
      {"Backspace", "Backspace", true, false, true},
      {"ScrollLock", "ScrollLock", true},
      {"NumLock", "NumLock", true},     // Pause
      {"Pause", "Pause"},
      {"ControlLeft", "Control", true},  // held for the combinations above
      {"AltLeft", "Alt", false, true},
      {"ShiftLeft", "Shift", false, false, true},
      {"Space", " "},
      {"Backspace", "Backspace"},
  };
  for (const BrowserKey& key : games) EXPECT_FALSE(BrowserKeeps(key)) << key.code;
}

TEST(BrowserKeys, TheDialogTakesYAndNOnly) {
  bool yes = false;
  EXPECT_TRUE(AnswersDialog({"KeyY", "y"}, &yes));
  EXPECT_TRUE(yes);
  EXPECT_TRUE(AnswersDialog({"KeyN", "N", false, false, true}, &yes));
  EXPECT_FALSE(yes);
  EXPECT_TRUE(AnswersDialog({"KeyZ", "y"}, &yes));  // a German layout's Y
  EXPECT_TRUE(yes);
  EXPECT_FALSE(AnswersDialog({"KeyY", "y", true}, &yes));  // Ctrl+Y
  EXPECT_FALSE(AnswersDialog({"Enter", "Enter"}, &yes));
}

TEST(HeldKeysTest, AReleaseRepeatsItsPressAndFocusLossReleasesAll) {
  HeldKeys held;
  KeyEvent shiftA{'A', true, false, false, 30};
  held.Press("KeyA", shiftA);
  held.Press("ShiftLeft", KeyEvent{KeyLeftShift, true, false, false, 42});
  KeyEvent release;
  EXPECT_FALSE(held.Release("KeyB", &release));
  ASSERT_TRUE(held.Release("KeyA", &release));  // after Shift came up, still the press's code
  EXPECT_EQ(release.code, 'A');
  EXPECT_FALSE(release.press);
  EXPECT_FALSE(held.Release("KeyA", &release));  // released once only
  held.Press("ArrowUp", KeyEvent{KeyUp, true});
  held.Press("ArrowUp", KeyEvent{KeyUp, true});  // a repeat holds it once
  const std::vector<KeyEvent> all = held.ReleaseAll();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].code, KeyLeftShift);
  EXPECT_EQ(all[1].code, KeyUp);
  for (const KeyEvent& event : all) EXPECT_FALSE(event.press);
  EXPECT_TRUE(held.ReleaseAll().empty());
}

}  // namespace
}  // namespace console::browser
