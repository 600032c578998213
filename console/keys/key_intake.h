// Where a view's keys enter the Console. A view calls TakeKeyEvent on its
// loop's thread with each key translated; headless tests call it from their
// script. The window offers each key first (OfferKey), so that a screen
// reader may see it before the game, as below.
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

// Keys shown to a listener before the game, as toolkits show them to a
// screen reader: a listener that takes a key (the reader's own commands)
// keeps it from the game. The window's thread offers each key; a listener,
// when one is set, judges it on its own thread and the window's loop hands
// the keys on in their order as they are judged. With no listener a key goes
// to TakeKeyEvent at once, and nothing waits.

// A key as the window system described it: plain numbers and text.
struct HeardKey {
  bool press = true;
  uint32_t keysym = 0;     // the symbol the key gives with its modifiers
  uint32_t modifiers = 0;  // the window system's modifier and button mask
  uint16_t keycode = 0;    // the hardware code
  uint32_t time = 0;       // the window system's time stamp, in ms
  char text[32] = {};      // what the key types, else its symbol's name (UTF-8)
};

// Called on the window's thread with each key offered while it is set; must
// only take note of the key and return, then answer with JudgeKey(ticket).
using KeyListener = void (*)(uint64_t ticket, const HeardKey& key);

// Sets (or with nullptr clears) the listener. Keys it has not judged when it
// is cleared go to the game.
void SetKeyListener(KeyListener listener);

// The listener's answer, from any thread: taken keeps the key from the game.
void JudgeKey(uint64_t ticket, bool taken);

// Window's thread: a key translated (event) and as heard (key).
void OfferKey(const HeardKey& key, const KeyEvent& event);

// Window's thread: hands on, in order, the keys judged and those the
// listener left unjudged too long; call after each wake.
void HandOnJudgedKeys();

// For the window's poll(): milliseconds until the oldest key waiting is due
// without an answer, -1 when none waits.
int KeysDueInMs();

}  // namespace console
