#include "console/program/console_flags.h"

#include <atomic>

#include "console/console.h"
#include "console/program/wake_descriptor.h"
#include "console/time/time_source.h"

namespace console {
namespace {

// The event flag: one word with a bit per kind of event, so a quiet step
// boundary is a single load.
enum : unsigned { StopBit = 1, PauseBit = 2, ErrorBit = 4 };
std::atomic<unsigned> events{0};
std::atomic<int> pendingError{0};
std::atomic<bool> endProgramEntered{false};

}  // namespace

bool EventPending() { return events.load(std::memory_order_acquire) != 0; }

void RequestStop() {
  events.fetch_or(StopBit, std::memory_order_acq_rel);
  Time().Interrupt();
  Time().Notify();
  WakeWindow();
}
bool StopRequested() { return events.load(std::memory_order_acquire) & StopBit; }

void SetPause(bool paused) {
  if (paused) {
    events.fetch_or(PauseBit, std::memory_order_acq_rel);
    Time().Interrupt();
  } else {
    events.fetch_and(~PauseBit, std::memory_order_acq_rel);
  }
  Time().Notify();
}
bool Paused() { return events.load(std::memory_order_acquire) & PauseBit; }

int PendingError() { return pendingError.load(std::memory_order_acquire); }
bool ErrorPending() { return events.load(std::memory_order_acquire) & ErrorBit; }

void ClearError() {
  pendingError.store(0, std::memory_order_release);
  events.fetch_and(~ErrorBit, std::memory_order_acq_rel);
}

void MarkEndProgramEntered() { endProgramEntered.store(true, std::memory_order_release); }
bool EndProgramEntered() { return endProgramEntered.load(std::memory_order_acquire); }

void ResetFlags() {
  pendingError.store(0);
  events.store(0);
  endProgramEntered.store(false);
}

// Only the game thread raises errors, so a plain test-and-set keeps the first.
void RaiseError(int code) {
  if (code == 0 || ErrorPending()) return;
  pendingError.store(code, std::memory_order_release);
  events.fetch_or(ErrorBit, std::memory_order_acq_rel);
}

}  // namespace console
