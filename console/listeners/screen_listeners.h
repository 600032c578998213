// Listeners of the screen beside the window, such as the accessible view:
// what they are told, and what they may ask of the window. The window view
// says when its window exists and when its loop has ended; the core says when
// a newer frame is in the pool. With no listener connected each note is one
// load of a null pointer. Nothing here carries a window system's types: a
// listener asks the window through the WindowWatch the window view gives it.
#pragma once

#include <string>

namespace console {

struct ScreenListener {
  void (*windowShown)();   // window's thread, the window is created
  void (*frameMade)();     // any thread; must not block
  void (*windowClosed)();  // window's thread, the loop has ended
  void (*pauseChanged)();  // any thread, the Console's pause set or ended; must not block
};

// Connect before RunConsole; the listener lives until the process ends.
void ConnectScreenListener(const ScreenListener* listener);

void NoteWindowShown();
void NoteFrameMade();
void NoteWindowClosed();
void NotePauseChanged();

// The shown window as a listener asks for it, all on the listener's own
// thread, started once the window is shown: the window view answers through
// a connection of its own to its window system.
struct WindowWatch {
  // Starts watching the shown window's focus; false when it cannot.
  bool (*open)();
  void (*close)();
  // Readable while news of the window wait; for the listener's poll().
  int (*descriptor)();
  // Takes every news that waits; true when the focus changed among them.
  bool (*takeNews)();
  bool (*focused)();
  // The window's top-left corner on the screen; false when it cannot be told.
  bool (*corner)(int* x, int* y);
  std::string (*title)();  // "Untitled" for a window without one
};

}  // namespace console
