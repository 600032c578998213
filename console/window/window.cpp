#include "console/window/window.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <cstdint>
#include <cstdlib>

#include "console/console_flags.h"
#include "console/display.h"
#include "console/page.h"
#include "console/window/error_dialog_window.h"
#include "console/window/fixed_size.h"
#include "console/window/frame_painter.h"
#include "console/window/x_keys.h"

namespace console {
namespace {

constexpr int TickMilliseconds = 8;

struct WindowState {
  uint64_t paintedSerial = 0;   // serial of the newest frame painted
  int width = ScreenWidth;      // the size the window is held to: the shown page's
  int height = ScreenHeight;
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

// Redrawing an unchanged frame 120 times a second would cost most of a core
// with software OpenGL, so only a newer frame is painted.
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
// so taking keys here spares most keys the wait for the next tick.
void OnKey(unsigned char, int, int) { TakePendingKeys(); }
void OnSpecialKey(int, int, int) { TakePendingKeys(); }

// freeglut leaves its loop right after this (GLUT_ACTION_GLUTMAINLOOP_RETURNS).
void OnClose() { RequestStop(); }

void OnTick(int) {
  if (StopRequested()) {
    glutLeaveMainLoop();
    return;
  }
  TakePendingKeys();
  ServeErrorDialog();
  PaintNewestFrame();
  glutTimerFunc(TickMilliseconds, OnTick, 0);
}

}  // namespace

void RunWindow(const char* programPath) {
  // glutInit sees the program name alone: no -display, -geometry or the like.
  int argc = 1;
  char* argv[] = {const_cast<char*>(programPath), nullptr};
  // The software renderer would wake a thread per core for every band of 16
  // rows; drawing on this thread costs half as much. A value already set wins.
  setenv("LP_NUM_THREADS", "0", 0);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(ScreenWidth, ScreenHeight);
  // Without a window manager the window would otherwise sit at (-1, -1).
  glutInitWindowPosition(0, 0);
  glutCreateWindow("Untitled");
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  HoldSize(window.width, window.height);
  glutDisplayFunc(OnDisplay);
  glutReshapeFunc(OnReshape);
  glutKeyboardFunc(OnKey);
  glutKeyboardUpFunc(OnKey);
  glutSpecialFunc(OnSpecialKey);
  glutSpecialUpFunc(OnSpecialKey);
  glutCloseFunc(OnClose);
  WatchKeysOf(glXGetCurrentDrawable());
  glutTimerFunc(TickMilliseconds, OnTick, 0);
  glutMainLoop();
  CloseErrorDialogWindow();
  CloseKeyConnection();
}

}  // namespace console
