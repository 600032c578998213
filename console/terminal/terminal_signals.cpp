#include "console/terminal/terminal_signals.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "console/view_seam.h"

namespace console::terminal {
namespace {

constexpr int ContinuedStopWaitMs = 100;

std::atomic<bool> resized{false};
std::atomic<bool> suspendAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnResize(int) {
  resized.store(true);
  WakeLoop();
}

void OnSuspend(int) {
  suspendAsked.store(true);
  WakeLoop();
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallTerminalSignals() {
  Install(SIGWINCH, OnResize);
  Install(SIGTSTP, OnSuspend);
  // Its default action would end the game with the terminal still raw, on
  // the alternate screen and the cursor hidden.
  AddStopSignal(SIGQUIT);
}

bool TakeResized() { return resized.exchange(false); }
bool TakeSuspendAsked() { return suspendAsked.exchange(false); }

bool StopUntilInForeground() {
  // The default action stops every thread; fg continues them all here.
  struct sigaction kept = {};
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &kept);
  for (;;) {
    kill(0, SIGTSTP);
    if (StopSignalArrived() || tcgetpgrp(STDIN_FILENO) == getpgrp()) break;
    // Continued in the background: by bg, or by a kill that sends its stop
    // signal with a SIGCONT, which another thread may not have taken yet.
    // Taking the terminal from there would stop the game again (SIGTTOU)
    // with the stop unread; so wait a moment for it, then stop again.
    pollfd wake{WakeDescriptor(), POLLIN, 0};
    poll(&wake, 1, ContinuedStopWaitMs);
    if (StopSignalArrived()) break;
  }
  sigaction(SIGTSTP, &kept, nullptr);
  return !StopSignalArrived();
}

}  // namespace console::terminal
