// The real time source in the browser: one thread, whose waits suspend the
// game (Asyncify) and hand the page back to the browser until a timer or a
// notification resumes it. poll() does not sleep here and a condition
// variable would have no other thread to wake it.
#include <emscripten.h>

#include <cstdint>

#include "console/events/console_flags.h"
#include "console/events/time_source.h"

// Suspends the game until Module.morrowvaneResume is called, or for at most
// milliseconds when that is not negative; tells the page's view that it waits,
// and in Module.morrowvaneAwaits whether for something to happen (a key, an
// answer, the end of a pause) rather than for a time. Only the game suspends,
// so one resumer is enough; a stale timer resolves a promise already settled.
// clang-format off
EM_ASYNC_JS(void, SuspendGame, (int milliseconds), {
  // What the game did before this wait may need a refresh pass.
  if (Module.morrowvaneGameWaits) Module.morrowvaneGameWaits();
  Module.morrowvaneAwaits = milliseconds < 0;
  await new Promise(resolve => {
    Module.morrowvaneResume = resolve;
    if (milliseconds >= 0) setTimeout(resolve, milliseconds);
  });
  Module.morrowvaneResume = null;
  Module.morrowvaneAwaits = false;
});

// Also what may need the page's refresh passes again (a change of display
// mode comes with one), which the page stops in manual display.
EM_JS(void, ResumeGame, (), {
  if (Module.morrowvaneNotified) Module.morrowvaneNotified();
  if (Module.morrowvaneResume) Module.morrowvaneResume();
});
// clang-format on

namespace console {
namespace {

class RealTimeSource final : public TimeSource {
 public:
  // The steady clock's own source (performance.now()), read once a pass or
  // more: without the library's clock_gettime and its timespec between.
  int64_t NowMilliseconds() override { return static_cast<int64_t>(emscripten_get_now()); }

  void Sleep(int milliseconds) override {
    if (EventPending()) return;  // a stop or pause came before this sleep
    SuspendGame(milliseconds);
  }

  void Interrupt() override { ResumeGame(); }

  // Nothing else runs while the game tests ready(), so a notification cannot
  // fall between the test and the suspension.
  void Await(const std::function<bool()>& ready) override {
    while (!ready() && !StopRequested()) SuspendGame(-1);
  }

  void Notify() override { ResumeGame(); }
};

}  // namespace

// Keys arrive only while the game is suspended, so there is nothing to yield to.
void TimeSource::Yield() {}

TimeSource& RealTime() {
  static RealTimeSource real;
  return real;
}

}  // namespace console
