#include "console/program/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <initializer_list>

#include "console/events/wake_descriptor.h"
#include "console/failures/failure_report.h"

namespace console {
namespace {

// Lock-free atomics, so the handler may touch them on whichever thread the
// kernel hands the signal to.
struct Signals {
  std::atomic<bool> arrived{false};
  // Outside the window's loop nothing reads the wake descriptor, and start-up
  // or the goodbye may block in Xlib on a server that does not answer.
  std::atomic<bool> loopRunning{false};
  // The handler tells the watchdog through this pipe; -1 if it could not start.
  std::atomic<int> watchdogWrite{-1};
  bool watchdogStarted = false;  // window's thread only
} signals;
static_assert(std::atomic<bool>::is_always_lock_free);

// A loop stuck in a round trip to a stopped X server, or in anything else,
// never reads the note: once a stop signal has waited this long, the
// process ends without it, exit code 0, the view's terminal given back.
constexpr int StopGraceMs = 500;
// The watchdog needs little stack (see the start-up deadline's).
constexpr size_t WatchdogStack = 64 * 1024;

void* WatchStopSignals(void* readEnd) {
  pollfd arrived{static_cast<int>(reinterpret_cast<intptr_t>(readEnd)), POLLIN, 0};
  while (poll(&arrived, 1, -1) <= 0) {
  }
  poll(nullptr, 0, StopGraceMs);
  RunFailureCleanup();
  _exit(0);
}

void StartWatchdog() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  pthread_attr_t attributes;
  pthread_t watchdog;
  bool started = pthread_attr_init(&attributes) == 0;
  if (started) {
    pthread_attr_setstacksize(&attributes, WatchdogStack);
    started = pthread_create(&watchdog, &attributes, WatchStopSignals,
                             reinterpret_cast<void*>(intptr_t{ends[0]})) == 0;
    pthread_attr_destroy(&attributes);
  }
  if (!started) {
    close(ends[0]);
    close(ends[1]);
    return;
  }
  pthread_detach(watchdog);
  signals.watchdogWrite.store(ends[1]);
}

void OnStopSignal(int) {
  if (!signals.loopRunning.load()) _exit(0);
  signals.arrived.store(true);
  WakeLoop();
  const int saved = errno;
  const char one = 1;
  if (const int watchdog = signals.watchdogWrite.load(); watchdog >= 0)
    [[maybe_unused]] ssize_t written = write(watchdog, &one, 1);
  errno = saved;
}

}  // namespace

void InstallStopSignals() {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) AddStopSignal(signal);
}

void AddStopSignal(int signal) {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void StopSignalsReachLoop(bool running) {
  if (running && !signals.watchdogStarted) {
    signals.watchdogStarted = true;
    StartWatchdog();
  }
  signals.loopRunning.store(running);
}

bool StopSignalArrived() { return signals.arrived.load(); }

}  // namespace console
