#include "console/window/stop_signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

#include "console/window_seam.h"

namespace console {
namespace {

volatile std::sig_atomic_t arrived = 0;

void OnStopSignal(int) {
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

bool StopSignalArrived() { return arrived != 0; }

}  // namespace console
