#include "console/window/error_dialog_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "console/view_seam.h"
#include "console/window/fixed_size.h"

namespace console::window {
namespace {

struct DialogWindow {
  ::Display* display = nullptr;  // a connection of its own, for the dialog's life
  Window window = 0;             // 0 once another client destroyed it
  Window created = 0;            // its id, for X errors that trail its destruction
  Atom deleteWindow = 0;
  DialogLayout layout;
  Frame picture;
  XImage* image = nullptr;  // the picture at the screen's depth
  bool lost = false;        // the server closed the connection
} dialog;

// Xlib calls exit() after an I/O error unless the connection's exit handler
// returns; the connection is then dead, and only closing it is left.
void KeepRunningAfterLoss(::Display*, void*) {}

// Whether the server closed the dialog's connection (xkill): its socket ends
// with nothing left to read. Asked before Xlib reads, so that the loss is
// seen without Xlib's I/O-error path, whose return is its least tried one.
bool ConnectionClosed() {
  char byte;
  return recv(ConnectionNumber(dialog.display), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// The picture in the screen's own pixel format, whatever its depth (15, 16,
// 24 bits): each of its few colours allocated once.
XImage* MakeImage(::Display* display, const Frame& picture) {
  const int screen = DefaultScreen(display);
  const int depth = DefaultDepth(display, screen);
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, 0, nullptr,
                               picture.width, picture.height, BitmapPad(display), 0);
  if (!image) return nullptr;
  image->data = static_cast<char*>(std::malloc(size_t(image->bytes_per_line) * picture.height));
  if (!image->data) {
    XDestroyImage(image);
    return nullptr;
  }
  std::map<uint32_t, unsigned long> pixels;
  const Colormap colormap = DefaultColormap(display, screen);
  const std::vector<uint32_t> colours = FrameColours(picture);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t rgb = colours[size_t(y) * picture.width + x];
      auto found = pixels.find(rgb);
      if (found == pixels.end()) {
        XColor colour{};
        colour.red = ((rgb >> 16) & 0xff) * 0x101;
        colour.green = ((rgb >> 8) & 0xff) * 0x101;
        colour.blue = (rgb & 0xff) * 0x101;
        colour.flags = DoRed | DoGreen | DoBlue;
        if (!XAllocColor(display, colormap, &colour)) colour.pixel = BlackPixel(display, screen);
        found = pixels.emplace(rgb, colour.pixel).first;
      }
      XPutPixel(image, x, y, found->second);
    }
  }
  return image;
}

void Open(const DialogRequest& request) {
  dialog.display = XOpenDisplay(nullptr);
  if (!dialog.display) {
    AnswerDialogRequest(false);
    return;
  }
  XSetIOErrorExitHandler(dialog.display, KeepRunningAfterLoss, nullptr);
  dialog.layout = LayOutDialog(request.errorCode, request.stepNumber);
  PageToFrame(DrawDialog(dialog.layout), &dialog.picture);
  dialog.image = MakeImage(dialog.display, dialog.picture);
  const int screen = DefaultScreen(dialog.display);
  // Over the middle of the Console's window, which sits at the top left.
  const int x = (ScreenWidth - dialog.picture.width) / 2;
  const int y = (ScreenHeight - dialog.picture.height) / 2;
  dialog.window =
      XCreateSimpleWindow(dialog.display, RootWindow(dialog.display, screen), x, y,
                          dialog.picture.width, dialog.picture.height, 1,
                          BlackPixel(dialog.display, screen), BlackPixel(dialog.display, screen));
  dialog.created = dialog.window;
  XStoreName(dialog.display, dialog.window, ErrorDialogCaption(request.errorCode).c_str());
  dialog.deleteWindow = XInternAtom(dialog.display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(dialog.display, dialog.window, &dialog.deleteWindow, 1);
  HoldWindowSize(dialog.display, dialog.window, dialog.picture.width, dialog.picture.height);
  XSelectInput(dialog.display, dialog.window,
               ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask);
  XMapRaised(dialog.display, dialog.window);
  XFlush(dialog.display);
}

void Draw() {
  if (!dialog.image) return;
  XPutImage(dialog.display, dialog.window, DefaultGC(dialog.display, DefaultScreen(dialog.display)),
            dialog.image, 0, 0, 0, 0, dialog.picture.width, dialog.picture.height);
  XFlush(dialog.display);
}

void Finish(bool yes) {
  CloseErrorDialogWindow();
  AnswerDialogRequest(yes);
}

// Returns false once the dialog is answered.
bool Handle(const XEvent& event) {
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) Draw();
      return true;
    case MapNotify:
      // Without a window manager nothing else gives the dialog the keyboard.
      XSetInputFocus(dialog.display, dialog.window, RevertToPointerRoot, CurrentTime);
      return true;
    case KeyPress: {
      const KeySym key = XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0);
      if (key == XK_y || key == XK_n) {
        Finish(key == XK_y);
        return false;
      }
      return true;
    }
    case ButtonPress: {
      const DialogButton button = ButtonAt(dialog.layout, event.xbutton.x, event.xbutton.y);
      if (button == DialogButton::Neither) return true;
      Finish(button == DialogButton::Yes);
      return false;
    }
    case ClientMessage:
      // Closing the dialog is taken as No: the player wants out.
      if (static_cast<Atom>(event.xclient.data.l[0]) != dialog.deleteWindow) return true;
      Finish(false);
      return false;
    case DestroyNotify:
      // Destroyed by another client: the question was closed, so No; the
      // window is gone and must not be destroyed again.
      if (event.xdestroywindow.window != dialog.window) return true;
      dialog.window = 0;
      Finish(false);
      return false;
    default:
      return true;
  }
}

}  // namespace

void ServeErrorDialog() {
  if (std::optional<DialogRequest> request = TakeDialogRequest()) Open(*request);
  while (dialog.display && !dialog.lost && !(dialog.lost = ConnectionClosed()) &&
         XPending(dialog.display)) {
    XEvent event;
    XNextEvent(dialog.display, &event);
    if (!Handle(event)) return;
  }
  // Its connection closed from outside (xkill): the question is gone, as
  // when its window is destroyed.
  if (dialog.display && dialog.lost) {
    dialog.window = 0;
    Finish(false);
  }
}

bool LostErrorDialogConnection(::Display* display) {
  if (!display || display != dialog.display) return false;
  dialog.lost = true;
  return true;
}

bool IsErrorDialogWindow(::Display* display, unsigned long window) {
  return display == dialog.display && window != 0 && window == dialog.created;
}

int ErrorDialogDescriptor() { return dialog.display ? ConnectionNumber(dialog.display) : -1; }

bool ErrorDialogEventsQueued() {
  return dialog.display && (dialog.lost || XEventsQueued(dialog.display, QueuedAlready) > 0);
}

void CloseErrorDialogWindow() {
  if (!dialog.display) return;
  if (dialog.image) XDestroyImage(dialog.image);
  if (dialog.lost) {
    // XCloseDisplay would write to the dead connection and take Xlib's
    // I/O-error path after all: its descriptor alone is closed, and the
    // connection's memory is left to the program's end, which No brings.
    close(ConnectionNumber(dialog.display));
  } else {
    if (dialog.window) XDestroyWindow(dialog.display, dialog.window);
    XCloseDisplay(dialog.display);
  }
  dialog = DialogWindow{};
}

}  // namespace console::window
