/*
 * Checks how one key read through curses becomes a console key event, or an action that carries no
 * key. A single table pairs each input with the result TranslateTerminalKey must give, and one
 * loop makes the call and compares the fields. The rows share no state in the test, so their order
 * is free and a new key needs just a new row.
 */
#include "console/terminal/key_translation.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "console/key_codes.h"

namespace console::terminal {
namespace {

// The fields after the action are compared for Tap rows alone. In Suspend and Ignore rows their
// zeros and falses are fillers.
struct Case {
  const char* what;
  // Holds the value, the curses key flag and Alt, in that order. The flag is needed because the
  // numbers overlap: in ncurses KEY_UP is 259, which is also the character U+0103.
  TerminalKey key;
  KeyAction action;
  // Control characters turn back into the key held with Ctrl: 1 + 96 is 'a', 29 + 64 is ']'. The
  // values 8, 9, 10, 13 and 27 are keys of their own instead and expect ctrl false.
  int32_t code;
  bool ctrl;
  bool alt;
  // Stays 0 for characters, Enter and Backspace, even when those two arrive as curses codes.
  // Function and navigation keys have one; for F10 the code is 0x44 * 256 = 0x4400.
  uint8_t scan;
};

TEST(TerminalKeys, EachKeyGivesTheConsoleCode) {
  // Shifted function keys arrive under higher numbers and must fold back to the twelve real ones:
  // 13 - 12 gives F1, 36 - 24 gives F12. The modifier is not reported, so Ctrl+F12 expects ctrl
  // false.
  const Case cases[] = {
      {"letter", {'n', false, false}, KeyAction::Tap, 'n', false, false, 0},
      {"capital", {'N', false, false}, KeyAction::Tap, 'N', false, false, 0},
      {"digit", {'7', false, false}, KeyAction::Tap, '7', false, false, 0},
      {"space", {' ', false, false}, KeyAction::Tap, ' ', false, false, 0},
      {"Latin-1", {0xe9, false, false}, KeyAction::Tap, 0xe9, false, false, 0},
      {"beyond Latin-1", {0x416, false, false}, KeyAction::Tap, KeyOther + 8, false, false, 0},
      {"Enter (CR)", {13, false, false}, KeyAction::Tap, KeyEnter, false, false, 0},
      {"Enter (LF)", {10, false, false}, KeyAction::Tap, KeyEnter, false, false, 0},
      {"keypad Enter", {KEY_ENTER, true, false}, KeyAction::Tap, KeyEnter, false, false, 0},
      {"Backspace (DEL)", {127, false, false}, KeyAction::Tap, KeyBackspace, false, false, 0},
      {"Backspace (^H)", {8, false, false}, KeyAction::Tap, KeyBackspace, false, false, 0},
      {"Backspace (terminfo)",
       {KEY_BACKSPACE, true, false},
       KeyAction::Tap,
       KeyBackspace,
       false,
       false,
       0},
      {"Tab", {9, false, false}, KeyAction::Tap, KeyTab, false, false, 0},
      {"Escape", {27, false, false}, KeyAction::Tap, KeyEscape, false, false, 0},
      {"Ctrl+C is Break", {3, false, false}, KeyAction::Tap, KeyBreak, true, false, 0},
      {"Ctrl+S is Pause", {19, false, false}, KeyAction::Tap, KeyPause, true, false, 0},
      {"Ctrl+A is the letter", {1, false, false}, KeyAction::Tap, 'a', true, false, 0},
      {"Ctrl+Space", {0, false, false}, KeyAction::Tap, ' ', true, false, 0},
      {"Ctrl+]", {29, false, false}, KeyAction::Tap, ']', true, false, 0},
      {"Ctrl+Z suspends", {26, false, false}, KeyAction::Suspend, 0, false, false, 0},
      {"Alt+Enter", {13, false, true}, KeyAction::Tap, KeyEnter, false, true, 0},
      {"Alt+letter", {'x', false, true}, KeyAction::Tap, 'x', false, true, 0},
      {"F1", {KEY_F(1), true, false}, KeyAction::Tap, KeyF1, false, false, 0x3B},
      {"F10", {KEY_F(10), true, false}, KeyAction::Tap, 0x4400, false, false, 0x44},
      {"F11", {KEY_F(11), true, false}, KeyAction::Tap, KeyF11, false, false, 0x85},
      {"F12", {KEY_F(12), true, false}, KeyAction::Tap, KeyF12, false, false, 0x86},
      {"Shift+F1 (F13)", {KEY_F(13), true, false}, KeyAction::Tap, KeyF1, false, false, 0x3B},
      {"Ctrl+F12 (F36)", {KEY_F(36), true, false}, KeyAction::Tap, KeyF12, false, false, 0x86},
      {"Home", {KEY_HOME, true, false}, KeyAction::Tap, KeyHome, false, false, 0x47},
      {"Up", {KEY_UP, true, false}, KeyAction::Tap, KeyUp, false, false, 0x48},
      {"PgUp", {KEY_PPAGE, true, false}, KeyAction::Tap, KeyPageUp, false, false, 0x49},
      {"Left", {KEY_LEFT, true, false}, KeyAction::Tap, KeyLeft, false, false, 0x4B},
      {"Right", {KEY_RIGHT, true, false}, KeyAction::Tap, KeyRight, false, false, 0x4D},
      {"End", {KEY_END, true, false}, KeyAction::Tap, KeyEnd, false, false, 0x4F},
      {"Down", {KEY_DOWN, true, false}, KeyAction::Tap, KeyDown, false, false, 0x50},
      {"PgDn", {KEY_NPAGE, true, false}, KeyAction::Tap, KeyPageDown, false, false, 0x51},
      {"Insert", {KEY_IC, true, false}, KeyAction::Tap, KeyInsert, false, false, 0x52},
      {"Delete", {KEY_DC, true, false}, KeyAction::Tap, KeyDelete, false, false, 0x53},
      // The keypad's four corners with Num Lock off: Home, PgUp, End, PgDn.
      {"keypad Home", {KEY_A1, true, false}, KeyAction::Tap, KeyHome, false, false, 0x47},
      {"keypad PgUp", {KEY_A3, true, false}, KeyAction::Tap, KeyPageUp, false, false, 0x49},
      {"keypad End", {KEY_C1, true, false}, KeyAction::Tap, KeyEnd, false, false, 0x4F},
      {"keypad PgDn", {KEY_C3, true, false}, KeyAction::Tap, KeyPageDown, false, false, 0x51},
      {"a resize", {KEY_RESIZE, true, false}, KeyAction::Ignore, 0, false, false, 0},
      {"an unnamed key", {KEY_F(0), true, false}, KeyAction::Ignore, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    // Names the row in a failure of any check below, until this pass of the loop ends.
    SCOPED_TRACE(c.what);
    const TranslatedKey got = TranslateTerminalKey(c.key);
    EXPECT_EQ(got.action, c.action);
    // Without a tap there is no key event to compare, so the action alone decides the row.
    if (c.action != KeyAction::Tap) continue;
    EXPECT_EQ(got.event.code, c.code);
    EXPECT_TRUE(got.event.press);
    EXPECT_EQ(got.event.ctrl, c.ctrl);
    EXPECT_EQ(got.event.alt, c.alt);
    EXPECT_EQ(got.event.scan, c.scan);
  }
}

}  // namespace
}  // namespace console::terminal
