// The error dialog's window: this platform has no system message box, so the
// Console shows a small top-level X window of its own, answered with the mouse
// or the keys Y and N. Window's thread only.
#pragma once

#include <X11/Xlib.h>

namespace console::window {

// On every pass of the window's loop: opens the dialog that the game thread
// asked for and takes the dialog's events.
void ServeErrorDialog();

// For the window's poll(): the open dialog's connection (-1 with none), and
// whether events already read wait in Xlib's queue.
int ErrorDialogDescriptor();
bool ErrorDialogEventsQueued();

// Whether an X error on display about window concerns the dialog: another
// client may destroy it while we still draw or focus it.
bool IsErrorDialogWindow(::Display* display, unsigned long window);

// Whether an I/O error is the dialog's connection lost (xkill closes it):
// that answers No while the game's own connection lives on. Xlib's I/O
// error handler asks, on the thread that reads the dialog's events.
bool LostErrorDialogConnection(::Display* display);

// Closes a dialog still open, as when a stop arrives while it waits.
void CloseErrorDialogWindow();

}  // namespace console::window
