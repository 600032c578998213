#include "console/window/error_dialog_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <vector>

#include "console/frame.h"
#include "console/window/error_dialog_layout.h"
#include "console/window/error_dialog_request.h"
#include "console/window/fixed_size.h"
#include "console/window_seam.h"

namespace console {
namespace {

struct DialogWindow {
  ::Display* display = nullptr;  // a connection of its own, for the dialog's life
  Window window = 0;
  Atom deleteWindow = 0;
  DialogLayout layout;
  Frame picture;
  std::vector<uint32_t> colours;  // the picture as 0xRRGGBB words, for the X image
} dialog;

void Open(const DialogRequest& request) {
  dialog.display = XOpenDisplay(nullptr);
  if (!dialog.display) {
    AnswerErrorDialog(false);
    return;
  }
  dialog.layout = LayOutDialog(request.errorCode, request.stepNumber);
  PageToFrame(DrawDialog(dialog.layout), &dialog.picture);
  dialog.colours = FrameColours(dialog.picture);
  const int screen = DefaultScreen(dialog.display);
  // Over the middle of the Console's window, which sits at the top left.
  const int x = (ScreenWidth - dialog.picture.width) / 2;
  const int y = (ScreenHeight - dialog.picture.height) / 2;
  dialog.window =
      XCreateSimpleWindow(dialog.display, RootWindow(dialog.display, screen), x, y,
                          dialog.picture.width, dialog.picture.height, 1,
                          BlackPixel(dialog.display, screen), BlackPixel(dialog.display, screen));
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
  const int screen = DefaultScreen(dialog.display);
  // 0xRRGGBB words are exactly a 24-bit TrueColor ZPixmap of 32 bits per pixel.
  XImage* image = XCreateImage(dialog.display, DefaultVisual(dialog.display, screen), 24, ZPixmap,
                               0, reinterpret_cast<char*>(dialog.colours.data()),
                               dialog.picture.width, dialog.picture.height, 32, 0);
  XPutImage(dialog.display, dialog.window, DefaultGC(dialog.display, screen), image, 0, 0, 0, 0,
            dialog.picture.width, dialog.picture.height);
  image->data = nullptr;  // the pixels belong to the frame
  XDestroyImage(image);
  XFlush(dialog.display);
}

void Finish(bool yes) {
  CloseErrorDialogWindow();
  AnswerErrorDialog(yes);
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
    default:
      return true;
  }
}

}  // namespace

void InstallErrorDialog() { SetErrorDialog(AskOnWindowThread); }

void ServeErrorDialog() {
  if (std::optional<DialogRequest> request = TakeDialogRequest()) Open(*request);
  while (dialog.display && XPending(dialog.display)) {
    XEvent event;
    XNextEvent(dialog.display, &event);
    if (!Handle(event)) return;
  }
}

int ErrorDialogDescriptor() { return dialog.display ? ConnectionNumber(dialog.display) : -1; }

bool ErrorDialogEventsQueued() {
  return dialog.display && XEventsQueued(dialog.display, QueuedAlready) > 0;
}

void CloseErrorDialogWindow() {
  if (!dialog.display) return;
  XDestroyWindow(dialog.display, dialog.window);
  XCloseDisplay(dialog.display);
  dialog = DialogWindow{};
}

}  // namespace console
