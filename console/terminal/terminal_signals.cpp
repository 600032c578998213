#include "console/terminal/terminal_signals.h"

#include <signal.h>

#include <atomic>

#include "console/view_seam.h"

namespace console::terminal {
namespace {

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

}  // namespace console::terminal
