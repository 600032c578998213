// The contract between the Console's core and its window layer: everything
// one side asks of the other. The core has no window, X or GL header; the
// layer in console/window/ (freeglut, Xlib) includes only this and plain data
// headers (frames, pages, key codes, glyph drawing). Another window layer
// implements the first section and calls the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/frame.h"  // Frame, Palette, FrameRowsToColours
#include "console/page.h"   // ScreenWidth, ScreenHeight

namespace console {

// ---- Provided by the window layer ------------------------------------------

// The process entry: start-up in its order, then the window's event loop on
// the calling thread until a stop is carried out. Returns the exit code: 0 on
// every way out (EndProgram, the close box, Break, the error dialog's No, the
// window destroyed by another client, SIGTERM, SIGINT, SIGHUP). A failure of
// the window system does not return: one line on stderr, exit code 1.
int RunConsole(const char* programPath, const std::function<void()>& game);

// The layer connects, at start-up, the hook by which the core wakes its
// event loop (a new frame, a stop, an error dialog to show), and the error
// dialog. Until then waking does nothing and errors are answered Yes.
// wake must be async-signal-safe: a stop signal's handler calls it.
void ConnectWindowWake(void (*wake)());
// Shows the dialog for errorCode at stepNumber and returns true for Yes;
// called on the game thread, which waits for the answer.
using ErrorDialog = std::function<bool(int errorCode, int stepNumber)>;
void SetErrorDialog(ErrorDialog dialog);

// ---- Called by the window layer --------------------------------------------

// Start-up steps, in this order, before the two threads start.
void StartClock();           // the clock base: the time of day, to the millisecond
void CreateInitialScreen();  // the 80x25 text screen shown before the game sets its mode

// The bodies of the game thread and the refresh thread. The game thread runs
// game until it ends, and then requests the stop, however it ended; the
// refresh loop returns once a stop is requested.
void RunGameThread(const std::function<void()>& game);
void RefreshLoop();

// Each key event, translated, on the window's thread. Acts on the Console's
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

// The newest finished frame and its serial number (0 before the first frame).
// The frame stays valid until the window's next call. Window's thread only.
const Frame* NewestFrame(uint64_t* serial);

// The stop request: set by the close box, a destroyed window or a stop signal;
// never cleared. Any thread; wakes every Console wait and the event loop.
void RequestStop();
bool StopRequested();

// Any thread, and signal handlers: calls the connected wake hook, if any.
void WakeWindow();

// What the error dialog shows: "Unhandled Error #5", and "Line:12", the
// message and "Continue?" on three lines.
std::string ErrorDialogCaption(int errorCode);
std::string ErrorDialogText(int errorCode, int stepNumber);

}  // namespace console
