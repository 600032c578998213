// The view's thread serves GLib's main context and alone touches ATK. A
// thread of its own rather than the window's poll(): the window's loop stays
// as it is, and nothing of GLib runs or is even called where no screen
// reader can listen. Its waits all block: the main loop sleeps in poll() on
// the bus, the window watch's connection and an eventfd that a new frame or the end
// writes.
#include "console/access/accessible_view.h"

#include <atk-bridge.h>
#include <glib-unix.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "console/access/accessibility_bus.h"
#include "console/access/atk_tree.h"
#include "console/view_seam.h"

namespace console::access {
namespace {

// Both never destroyed: a thread left behind at the end (see OnWindowClosed)
// may still use them while the process exits.
struct ViewState {
  std::thread thread;
  std::atomic<int> wakeFd{-1};
  std::atomic<bool> stopping{false};
  const WindowWatch* window = nullptr;  // from the window view, at connection
  std::mutex mutex;                     // guards done and offered
  std::condition_variable ended;
  bool done = false;
  std::deque<std::pair<uint64_t, HeardKey>> offered;  // keys for the view's thread to judge
};
ViewState& view = *new ViewState;

// Only the view's thread uses these.
struct ViewThread {
  GMainLoop* loop = nullptr;
  bool judging = false;   // a key listener runs (and may run the loop again inside)
  bool keysLost = false;  // the bus went away: no listener hears keys again
  ChangedRowReader reader{Rows, Columns};  // a blank screen until the first frame
  Narrator narrator;                       // what is spoken, from the same frames
  bool screenTold = false;                 // the shown screen's first telling is out
  gint64 busyUntil = 0;                    // monotonic microseconds
  std::string heldMinute;
  guint heldMinuteSource = 0;
  std::vector<Saying> settling;  // a screen's telling, waiting for the rest of it
  guint settleSource = 0;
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

void TakeWindowNews();

WindowBox BoxOfWindow() {
  WindowBox box;
  int x = 0, y = 0;
  if (view.window->corner(&x, &y)) box.x = x, box.y = y;
  TakeWindowNews();  // the round trip may have queued news unseen by poll()
  return box;
}

// Speaking what the core's reader tells: each text cuts what was being said,
// so nothing of a screen that has gone is heard after it. A minute reading
// that comes while a screen is probably still being spoken waits for its
// end instead of cutting it. A screen reader that comes later reads the
// screen told whole.
constexpr gint64 MicrosecondsPerCharacter = 60000;  // a slow voice's pace, to be safe
constexpr gint64 LongestWait = 20000000;

bool IsScreenSaying(const Saying& saying) {
  return saying.kind == SaidKind::Text || saying.kind == SaidKind::Exits ||
         saying.kind == SaidKind::Prompt;
}

std::string JoinedOf(std::vector<Saying> sayings) {
  Told part;
  part.sayings = std::move(sayings);
  return part.Joined();
}

void Say(const std::string& news) { Tell(news, own.narrator.Whole().Joined()); }

gboolean SayHeldMinute(gpointer) {
  own.heldMinuteSource = 0;
  // Said late, it says the time left now where the screen still shows it.
  Say(own.narrator.CountdownShown() ? own.narrator.Countdown().Joined() : own.heldMinute);
  own.heldMinute.clear();
  return G_SOURCE_REMOVE;
}

void HoldMinute() {
  if (own.heldMinuteSource) g_source_remove(own.heldMinuteSource);
  own.heldMinuteSource = 0;
  if (own.heldMinute.empty() || own.settleSource) return;  // the settled screen sets its time
  const gint64 now = g_get_monotonic_time();
  if (now >= own.busyUntil)
    SayHeldMinute(nullptr);
  else
    own.heldMinuteSource =
        g_timeout_add(guint((own.busyUntil - now) / 1000), SayHeldMinute, nullptr);
}

// A screen is drawn in steps (an ending, then the end prompt below it): its
// telling waits a moment for the rest, so that the second part does not cut
// the first.
constexpr guint SettleMs = 100;

gboolean SaySettled(gpointer) {
  own.settleSource = 0;
  const std::string text = JoinedOf(std::move(own.settling));
  own.settling.clear();
  Say(text);
  own.busyUntil = g_get_monotonic_time() +
                  std::min(LongestWait, gint64(text.size()) * MicrosecondsPerCharacter);
  HoldMinute();
  return G_SOURCE_REMOVE;
}

void Speak(const Told& told) {
  if (told.replaced) {
    own.screenTold = false;
    own.settling.clear();  // a screen gone before it was told
    if (own.settleSource) g_source_remove(own.settleSource);
    own.settleSource = 0;
  }
  std::vector<Saying> screen, after, minute;
  for (const Saying& saying : told.sayings) {
    if (!own.screenTold && IsScreenSaying(saying))
      screen.push_back(saying);
    else if (saying.kind == SaidKind::Countdown)
      minute.push_back(saying);
    else
      after.push_back(saying);
  }
  if (!screen.empty()) {
    own.settling = std::move(screen);
    own.screenTold = true;
    own.settleSource = g_timeout_add(SettleMs, SaySettled, nullptr);
  }
  if (own.settleSource) {
    own.settling.insert(own.settling.end(), after.begin(), after.end());
  } else if (!after.empty()) {
    Say(JoinedOf(std::move(after)));
    own.busyUntil = 0;  // the player's own keys speak over the screen
  }
  if (minute.empty()) return;
  own.heldMinute = JoinedOf(std::move(minute));
  HoldMinute();
}

// The newest frame and the pause, taken by the reader: what is new to tell.
Told TakeNewest() {
  Told told;
  WithNewestFrame([&](const Frame& next) { told = own.narrator.Take(next); });
  Told pause = own.narrator.TakePause(Paused());
  for (Saying& saying : pause.sayings) told.sayings.push_back(std::move(saying));
  return told;
}

// A screen reader drops news of an object that is not its focus: the
// screen is told again, whole, once the focus is told.
void TellWhole() {
  TakeNewest();
  Say(own.narrator.Whole().Joined());
}

void TakeWindowNews() {
  if (!view.window->takeNews()) return;
  const bool focused = view.window->focused();
  ShowFocus(focused);
  if (focused && Listened()) TellWhole();
}

gboolean OnWindowNews(gint, GIOCondition, gpointer) {
  TakeWindowNews();
  return G_SOURCE_CONTINUE;
}

// The newest frame's cells; only its rows that changed are read again.
const ScreenCells& ReadNewestCells() {
  WithNewestFrame([](const Frame& next) {
    if (next.width == ScreenWidth && next.height == ScreenHeight) own.reader.Read(next);
  });
  return own.reader.Cells();
}

void Wake();

// The window's thread offers each key while the bridge has a key listener;
// the view's thread passes it to that listener (a round trip through the
// registry to the screen reader) and answers.
void OnKeyOffered(uint64_t ticket, const HeardKey& key) {
  {
    std::lock_guard lock(view.mutex);
    view.offered.emplace_back(ticket, key);
  }
  Wake();
}

void OnKeysListened(bool listened) {
  SetKeyListener(listened && !own.keysLost ? OnKeyOffered : nullptr);
}

// The keys waiting go to the game in their order, and so do all after them.
void LoseKeyListeners() {
  own.keysLost = true;
  SetKeyListener(nullptr);
}

// The countdown key as the window's keys name it (the X keysym of F2).
constexpr unsigned CountdownKeysym = 0xffbf;
static_assert(CountdownKey == FunctionKey(2), "the keysym above is the reader's key");

// The bridge waits for the registry's answer in a loop of its own, which may
// serve this descriptor again: that inner call leaves the keys to the outer.
// A bus that went away (the session ended, its bus killed) ends the judging
// for good: the game plays on without its screen reader.
void JudgeOfferedKeys() {
  if (own.judging) return;
  own.judging = true;
  for (;;) {
    std::pair<uint64_t, HeardKey> next;
    {
      std::lock_guard lock(view.mutex);
      if (view.offered.empty()) break;
      next = view.offered.front();
      view.offered.pop_front();
    }
    if (!own.keysLost && !AccessibilityBusConnected()) LoseKeyListeners();
    const bool taken = !own.keysLost && TellKeyListeners(next.second);
    JudgeKey(next.first, taken);
    if (!taken && !own.keysLost && next.second.press && next.second.keysym == CountdownKeysym) {
      Speak(TakeNewest());
      Say(own.narrator.Countdown().Joined());  // asked for: at once
    }
  }
  own.judging = false;
}

// The bridge drops events until it knows that a client wants them, and
// learns that from the registry's replies, on the loop: the focus (and with
// it the whole screen) is told again once it listens, however long that took.
gboolean TellFocusAgain(gpointer) {
  AnnounceFocus();
  TellWhole();
  return G_SOURCE_REMOVE;
}
void OnListeningBegan() { g_idle_add(TellFocusAgain, nullptr); }

gboolean OnWake(gint fd, GIOCondition, gpointer) {
  uint64_t count = 0;
  [[maybe_unused]] ssize_t got = read(fd, &count, sizeof count);
  if (view.stopping.load()) {
    g_main_loop_quit(own.loop);
    return G_SOURCE_REMOVE;
  }
  JudgeOfferedKeys();
  ShowNewerFrame();                     // one flag: the text is read when asked
  if (Listened()) Speak(TakeNewest());  // with nobody listening, nothing is read
  return G_SOURCE_CONTINUE;
}

void ServeView() {
  MuteGlib();
  if (!AccessibilityBusReachable()) return;
  if (!view.window->open()) return;
  CreateAccessibleTree(view.window->title().c_str(), BoxOfWindow, ReadNewestCells);
  SetListeningNotes({OnListeningBegan, OnKeysListened});
  ShowFocus(view.window->focused());  // no event goes out before the bridge listens
  if (atk_bridge_adaptor_init(nullptr, nullptr) == 0) {
    GMainContext* context = g_main_context_default();
    own.loop = g_main_loop_new(context, FALSE);
    g_unix_fd_add(view.wakeFd.load(), G_IO_IN, OnWake, nullptr);
    g_unix_fd_add(view.window->descriptor(), G_IO_IN, OnWindowNews, nullptr);
    if (!view.stopping.load()) g_main_loop_run(own.loop);
    g_main_loop_unref(own.loop);
    own.loop = nullptr;
    atk_bridge_adaptor_cleanup();
  }
  SetKeyListener(nullptr);
  DestroyAccessibleTree();
  view.window->close();
}

void ViewMain() {
  ServeView();
  std::lock_guard lock(view.mutex);
  view.done = true;
  view.ended.notify_all();
}

void OnWindowShown() {
  if (!AccessibilityBusMayExist()) return;
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) return;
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
  SetKeyListener(nullptr);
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

const ScreenListener accessibleView{OnWindowShown, Wake, OnWindowClosed, Wake};

}  // namespace

void ConnectAccessibleView(const WindowWatch& window) {
  view.window = &window;
  ConnectScreenListener(&accessibleView);
}

}  // namespace console::access
