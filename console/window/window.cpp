#include "console/window/window.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <poll.h>

#include <cstdint>
#include <cstdlib>

#include "console/view_seam.h"
#include "console/window/backend.h"
#include "console/window/desktop_properties.h"
#include "console/window/error_dialog_window.h"
#include "console/window/failures.h"
#include "console/window/fixed_size.h"
#include "console/window/frame_painter.h"
#include "console/window/start_deadline.h"
#include "console/window/window_gone.h"
#include "console/window/x_keys.h"

namespace console::window {
namespace {

struct WindowState {
  ::Display* display = nullptr;  // freeglut's connection
  uint64_t paintedSerial = 0;    // serial of the newest frame painted
  int width = ScreenWidth;       // the size the window is held to: the shown page's
  int height = ScreenHeight;
  ::Window shown = 0;  // the X window, once it is shown
} window;

void HoldSize(int width, int height) {
  HoldWindowSize(glXGetCurrentDisplay(), glXGetCurrentDrawable(), width, height);
}

void FollowFrameSize(const Frame& frame) {
  if (frame.width == window.width && frame.height == window.height) return;
  window.width = frame.width;
  window.height = frame.height;
  HoldSize(window.width, window.height);
  glutReshapeWindow(window.width, window.height);
}

// Redrawing an unchanged frame on every wake would cost most of a core with
// software OpenGL, so only a newer frame is painted.
bool PaintNewestFrame() {
  uint64_t serial = 0;
  const Frame* frame = NewestFrame(&serial);
  if (!frame || serial == window.paintedSerial) return false;
  window.paintedSerial = serial;
  FollowFrameSize(*frame);
  return PaintFrame(*frame);
}

void OnDisplay() {
  if (!PaintNewestFrame()) RepaintFrame();
}

void OnReshape(int width, int height) {
  if (width != window.width || height != window.height)
    glutReshapeWindow(window.width, window.height);
  glutPostRedisplay();
}

// freeglut's key callbacks fire on the same X events the key connection gets,
// so taking keys here spares most keys the wait for the loop's next poll.
void OnKey(unsigned char, int, int) { TakePendingKeys(); }
void OnSpecialKey(int, int, int) { TakePendingKeys(); }

// freeglut has destroyed the window when this runs; the loop ends next.
void OnClose() { RequestStop(); }

bool EventsQueued() {
  return XEventsQueued(window.display, QueuedAlready) > 0 || KeyEventsQueued() ||
         ErrorDialogEventsQueued();
}

// Sleeps until an X connection has events or the wake descriptor is written:
// a key, an expose, the dialog, a new frame, a stop. There is no tick: poll()
// measures nothing here, so stepping the wall clock cannot stall the loop.
void WaitForWork() {
  XFlush(window.display);
  pollfd watched[] = {
      {ConnectionNumber(window.display), POLLIN, 0},
      {KeyConnectionDescriptor(), POLLIN, 0},
      {WakeDescriptor(), POLLIN, 0},
      {ErrorDialogDescriptor(), POLLIN, 0},  // -1 while no dialog is open: skipped
  };
  // Events read by an earlier call wait in Xlib's queue, unseen by poll().
  const int timeout = EventsQueued() ? 0 : -1;
  if (poll(watched, sizeof watched / sizeof watched[0], timeout) > 0 &&
      (watched[2].revents & POLLIN))
    TakeWakes();
}

// Our work first, then freeglut's: its pass carries out the resize that a
// frame of another size asked for, exposes, reshapes and the close box.
void RunLoop() {
  EndStartUpDeadline();
  StopSignalsReachLoop(true);
  for (;;) {
    if (StopSignalArrived()) RequestStop();
    if (StopRequested()) return;
    TakePendingKeys();
    ServeErrorDialog();
    if (StopRequested()) return;
    PaintNewestFrame();
    glutMainLoopEvent();
    if (StopRequested()) return;
    WaitForWork();
  }
}

}  // namespace

unsigned long ShownXWindow() { return window.shown; }

void RunWindow(const char* programPath) {
  // glutInit sees the program name alone: no -display, -geometry or the like.
  int argc = 1;
  char* argv[] = {const_cast<char*>(programPath), nullptr};
  // The software renderer would wake a thread per core for every band of 16
  // rows; drawing on this thread costs half as much. A value already set wins.
  setenv("LP_NUM_THREADS", "0", 0);
  MuteLibraryOutput();
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(ScreenWidth, ScreenHeight);
  // Without a window manager the window would otherwise sit at (-1, -1).
  glutInitWindowPosition(0, 0);
  BeginWindowCreation();
  glutCreateWindow("Untitled");
  EndWindowCreation(glXGetCurrentDrawable());
  UnmuteLibraryOutput();
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  HoldSize(window.width, window.height);
  glutDisplayFunc(OnDisplay);
  glutReshapeFunc(OnReshape);
  glutKeyboardFunc(OnKey);
  glutKeyboardUpFunc(OnKey);
  glutSpecialFunc(OnSpecialKey);
  glutSpecialUpFunc(OnSpecialKey);
  glutCloseFunc(OnClose);
  window.display = glXGetCurrentDisplay();
  SetDesktopProperties(window.display, glXGetCurrentDrawable());
  WatchKeysOf(glXGetCurrentDrawable());
  // The window is mapped already: its size hints must not wait for the first paint.
  XFlush(window.display);
  window.shown = glXGetCurrentDrawable();
  NoteWindowShown();
  RunLoop();
  // From here a stop signal ends the process at once: the goodbye below waits
  // for the X server, which may never answer (a stopped server). A stop that
  // came as a signal says no goodbye at all: the server may be why it came,
  // and it cleans up after a client that leaves.
  StopSignalsReachLoop(false);
  EndDialogWait();
  if (StopSignalArrived()) return;
  NoteWindowClosed();
  CloseErrorDialogWindow();
  CloseKeyConnection();
  // A window another client destroyed has nothing left to tear down.
  if (!OurWindowGone()) glutExit();
}

}  // namespace console::window
