#include "console/program/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <initializer_list>

#include "console/events/wake_descriptor.h"

namespace console {
namespace {

// Lock-free atomics, so the handler may touch them on whichever thread the
// kernel hands the signal to.
struct Signals {
  std::atomic<bool> arrived{false};
  // Outside the window's loop nothing reads the wake descriptor, and start-up
  // or the goodbye may block in Xlib on a server that does not answer.
  std::atomic<bool> loopRunning{false};
} signals;
static_assert(std::atomic<bool>::is_always_lock_free);

void OnStopSignal(int) {
  if (!signals.loopRunning.load()) _exit(0);
  signals.arrived.store(true);
  WakeLoop();
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void StopSignalsReachLoop(bool running) { signals.loopRunning.store(running); }

bool StopSignalArrived() { return signals.arrived.load(); }

}  // namespace console
