#include "console/window/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <initializer_list>

#include "console/window_seam.h"

namespace console {
namespace {

volatile std::sig_atomic_t arrived = 0;
// Outside the window's loop nothing reads the wake descriptor, and start-up
// or the goodbye may block in Xlib on a server that does not answer.
std::atomic<bool> loopRunning{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnStopSignal(int) {
  if (!loopRunning.load()) _exit(0);
  arrived = 1;
  WakeWindow();
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void StopSignalsReachLoop(bool running) {
  loopRunning.store(running);
  // A signal that came just before the switch still ends the process.
  if (!running && arrived) _exit(0);
}

bool StopSignalArrived() { return arrived != 0; }

}  // namespace console
