// Views beside the window, such as the accessible view: what they are told.
// The window layer says when its window exists and when its loop has ended;
// the core says when a newer frame is in the pool. With no view connected
// each note is one load of a null pointer. The notes carry nothing of a
// window system: a view that needs the window itself gets it from its layer
// when it is connected.
#pragma once

namespace console {

struct WindowView {
  void (*windowShown)();   // window's thread, the window is created
  void (*frameMade)();     // any thread; must not block
  void (*windowClosed)();  // window's thread, the loop has ended
};

// Connect before RunConsole; the view lives until the process ends.
void ConnectWindowView(const WindowView* view);

void NoteWindowShown();
void NoteFrameMade();
void NoteWindowClosed();

}  // namespace console
