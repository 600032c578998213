// Key intake from X. freeglut drops the lock keys, Pause and Break and cannot
// pair a release with its press, so the Console reads key events through a
// connection of its own, on the window's thread, and turns each into the
// Console's key code and PC scan code (TranslateKey, pure: no connection to a
// server is needed, so it is tested with a table of cases).
#pragma once

#include <cstdint>

#include "console/view_seam.h"

namespace console::window {

// Opens the connection to the display named by DISPLAY; false when none can be
// opened. Call before the window exists: it doubles as the check for a display.
bool OpenKeyConnection();

// Whether window (an X window id) exists, asked on the key connection.
bool KeyConnectionSeesWindow(unsigned long window);

// Starts taking the key and focus events of window (an X window id), and
// its destruction by another client, which stops the program as a close does.
void WatchKeysOf(unsigned long window);

// For the window's poll(): the connection's descriptor (-1 before it is
// open), and whether events already read wait in Xlib's queue.
int KeyConnectionDescriptor();
bool KeyEventsQueued();

// Translates every key event that has arrived and hands each to TakeKeyEvent.
// Never blocks.
void TakePendingKeys();

void CloseKeyConnection();

struct XKeyFacts {
  unsigned long layoutKeysym = 0;     // with layout, Shift, Caps Lock and Num Lock applied
  unsigned long unshiftedKeysym = 0;  // level 0 of the key's first group
  unsigned keycode = 0;               // X keycode, 8..255
  bool ctrl = false;                  // modifier state at the event
  bool alt = false;
};

// The press event for the key (press = true); the caller sets press for a release.
KeyEvent TranslateKey(const XKeyFacts& key);

}  // namespace console::window
