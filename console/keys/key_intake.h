// The single point where translated key events enter the Console. A view
// calls it on its loop's thread; headless tests call it from their script.
#pragma once

#include <cstdint>

namespace console {

// Each key event, translated, on the view's loop thread. Acts on the Console's
// own keys (Alt+Enter, Pause, Break and the press that ends a pause), fills
// both key stores and wakes waits. Never blocks for long.
struct KeyEvent {
  int32_t code = 0;   // the press code of the key (positive), see key_codes.h
  bool press = true;  // false for a release
  bool alt = false;   // modifier state at the event
  bool ctrl = false;
  uint8_t scan = 0;  // PC scan code of the key, for the keyboard buffer entry
};
void TakeKeyEvent(const KeyEvent& event);

// Whether the event is a press of Break, which stops the game whatever else
// waits: no listener may hold it back.
bool StopsAtOnce(const KeyEvent& event);

// Presses that got past the Console's own keys, counted from start-up; a
// change tells WaitKey that a key was pressed.
uint64_t KeyPressCount();

}  // namespace console
