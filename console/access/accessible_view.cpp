// The view's thread serves GLib's main context and alone touches ATK. A
// thread of its own rather than the window's poll(): the window's loop stays
// as it is, and nothing of GLib runs or is even called where no screen
// reader can listen. Its waits all block: the main loop sleeps in poll() on
// the bus, its own X connection and an eventfd that a new frame or the end
// writes.
#include "console/access/accessible_view.h"

#include <X11/Xlib.h>
#include <atk-bridge.h>
#include <glib-unix.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "console/access/accessibility_bus.h"
#include "console/access/atk_tree.h"
#include "console/frames/frame_pool.h"
#include "console/program/window_views.h"
#include "console/screen/screen_cells.h"

namespace console {
namespace {

using access::WindowBox;

// Both never destroyed: a thread left behind at the end (see OnWindowClosed)
// may still use them while the process exits.
struct ViewState {
  std::thread thread;
  std::atomic<int> wakeFd{-1};
  std::atomic<bool> stopping{false};
  unsigned long (*xWindowOf)() = nullptr;  // from the X layer, at connection
  unsigned long window = 0;
  std::mutex mutex;  // guards done
  std::condition_variable ended;
  bool done = false;
};
ViewState& view = *new ViewState;

// Only the view's thread uses these.
struct ViewThread {
  ::Display* x = nullptr;
  GMainLoop* loop = nullptr;
  bool focusSaid = false;                  // the first focus has been said (see SayFirstFocus)
  ChangedRowReader reader{Rows, Columns};  // a blank screen until the first frame
};
ViewThread& own = *new ViewThread;

// GLib and the bridge say nothing on stderr: a screen reader's trouble is
// not the player's, and the game's stderr carries its own failures alone.
GLogWriterOutput Silent(GLogLevelFlags, const GLogField*, gsize, gpointer) {
  return G_LOG_WRITER_HANDLED;
}
void SilentPrint(const gchar*) {}

void MuteGlib() {
  g_log_set_writer_func(Silent, nullptr, nullptr);
  g_set_print_handler(SilentPrint);
  g_set_printerr_handler(SilentPrint);
}

void DrainX();

WindowBox BoxOfWindow() {
  WindowBox box;
  if (!own.x) return box;
  ::Window child = 0;
  int x = 0, y = 0;
  if (XTranslateCoordinates(own.x, view.window, DefaultRootWindow(own.x), 0, 0, &x, &y, &child))
    box.x = x, box.y = y;
  DrainX();  // the round trip may have queued events unseen by poll()
  return box;
}

bool HasFocus() {
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(own.x, &focus, &revert);
  return focus == view.window;
}

void DrainX() {
  bool focusChanged = false;
  while (XPending(own.x)) {
    XEvent event;
    XNextEvent(own.x, &event);
    focusChanged |= event.type == FocusIn || event.type == FocusOut;
  }
  if (focusChanged && own.focusSaid) access::ShowFocus(HasFocus());
}

gboolean OnXEvents(gint, GIOCondition, gpointer) {
  DrainX();
  return G_SOURCE_CONTINUE;
}

// The newest frame's cells; only its rows that changed are read again.
const ScreenCells& ReadNewestCells() {
  WithNewestFrame([](const Frame& next) {
    if (next.width == ScreenWidth && next.height == ScreenHeight) own.reader.Read(next);
  });
  return own.reader.Cells();
}

// With nobody listening, a frame costs one flag: the text is read when asked.
void ShowNewestFrame() {
  if (!access::Listened()) return access::NoteScreenChanged();
  access::ShowScreen(ReadNewestCells());
}

// The bridge learns which events its clients want from replies that come in
// on the loop; until then it drops what it is given. So the focus is first
// said when those replies are in: one timer, once, not a tick.
constexpr guint FirstFocusAfterMs = 300;

gboolean SayFirstFocus(gpointer) {
  own.focusSaid = true;
  access::ShowFocus(HasFocus());
  return G_SOURCE_REMOVE;
}

gboolean OnWake(gint fd, GIOCondition, gpointer) {
  uint64_t count = 0;
  [[maybe_unused]] ssize_t got = read(fd, &count, sizeof count);
  if (view.stopping.load()) {
    g_main_loop_quit(own.loop);
    return G_SOURCE_REMOVE;
  }
  ShowNewestFrame();
  return G_SOURCE_CONTINUE;
}

std::string WindowTitle() {
  char* name = nullptr;
  std::string title = "Untitled";
  if (XFetchName(own.x, view.window, &name) && name) title = name;
  if (name) XFree(name);
  return title;
}

void ServeView() {
  MuteGlib();
  if (!access::AccessibilityBusReachable()) return;
  own.x = XOpenDisplay(nullptr);
  if (!own.x) return;
  XSelectInput(own.x, view.window, FocusChangeMask);
  access::CreateAccessibleTree(WindowTitle().c_str(), BoxOfWindow, ReadNewestCells);
  if (atk_bridge_adaptor_init(nullptr, nullptr) == 0) {
    GMainContext* context = g_main_context_default();
    own.loop = g_main_loop_new(context, FALSE);
    g_unix_fd_add(view.wakeFd.load(), G_IO_IN, OnWake, nullptr);
    g_unix_fd_add(ConnectionNumber(own.x), G_IO_IN, OnXEvents, nullptr);
    access::NoteScreenChanged();
    g_timeout_add(FirstFocusAfterMs, SayFirstFocus, nullptr);
    if (!view.stopping.load()) g_main_loop_run(own.loop);
    g_main_loop_unref(own.loop);
    own.loop = nullptr;
    atk_bridge_adaptor_cleanup();
  }
  access::DestroyAccessibleTree();
  XCloseDisplay(own.x);
  own.x = nullptr;
}

void ViewMain() {
  ServeView();
  std::lock_guard lock(view.mutex);
  view.done = true;
  view.ended.notify_all();
}

void OnWindowShown() {
  if (!access::AccessibilityBusMayExist()) return;
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) return;
  view.window = view.xWindowOf();
  view.wakeFd.store(fd);
  try {
    view.thread = std::thread(ViewMain);
  } catch (const std::system_error&) {
    view.wakeFd.store(-1);
    close(fd);
  }
}

void Wake() {
  const int fd = view.wakeFd.load();
  const uint64_t one = 1;
  if (fd >= 0) [[maybe_unused]]
    ssize_t put = write(fd, &one, sizeof one);
}

// The bridge deregisters the application as it ends. A view stuck in a bus
// call is left behind after a second, so the game's end never waits on it.
void OnWindowClosed() {
  if (!view.thread.joinable()) return;
  view.stopping.store(true);
  Wake();
  std::unique_lock lock(view.mutex);
  if (view.ended.wait_for(lock, std::chrono::seconds(1), [] { return view.done; })) {
    lock.unlock();
    view.thread.join();
  } else {
    view.thread.detach();
  }
}

const WindowView accessibleView{OnWindowShown, Wake, OnWindowClosed};

}  // namespace

void ConnectAccessibleView(unsigned long (*xWindow)()) {
  view.xWindowOf = xWindow;
  ConnectWindowView(&accessibleView);
}

}  // namespace console
