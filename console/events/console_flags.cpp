#include "console/events/console_flags.h"

#include <atomic>

#include "console/console.h"
#include "console/events/time_source.h"
#include "console/events/wake_descriptor.h"
#include "console/listeners/screen_listeners.h"

namespace console {
namespace {

// The event flag: one word with a bit per kind of event, so a quiet step
// boundary is a single load.
enum : unsigned { StopBit = 1, PauseBit = 2, ErrorBit = 4 };
struct Flags {
  std::atomic<unsigned> events{0};
  std::atomic<int> pendingError{0};
  std::atomic<bool> endProgramEntered{false};
} flags;

}  // namespace

bool EventPending() { return flags.events.load(std::memory_order_acquire) != 0; }

void RequestStop() {
  flags.events.fetch_or(StopBit, std::memory_order_acq_rel);
  Time().Interrupt();
  Time().Notify();
  WakeLoop();
}
bool StopRequested() { return flags.events.load(std::memory_order_acquire) & StopBit; }

void SetPause(bool paused) {
  if (paused) {
    flags.events.fetch_or(PauseBit, std::memory_order_acq_rel);
    Time().Interrupt();
  } else {
    flags.events.fetch_and(~PauseBit, std::memory_order_acq_rel);
  }
  Time().Notify();
  NotePauseChanged();  // no frame comes while paused: a listener that tells it must hear it
}
bool Paused() { return flags.events.load(std::memory_order_acquire) & PauseBit; }

int PendingError() { return flags.pendingError.load(std::memory_order_acquire); }
bool ErrorPending() { return flags.events.load(std::memory_order_acquire) & ErrorBit; }

void ClearError() {
  flags.pendingError.store(0, std::memory_order_release);
  flags.events.fetch_and(~ErrorBit, std::memory_order_acq_rel);
}

void MarkEndProgramEntered() { flags.endProgramEntered.store(true, std::memory_order_release); }
bool EndProgramEntered() { return flags.endProgramEntered.load(std::memory_order_acquire); }

void ResetFlags() {
  flags.pendingError.store(0);
  flags.events.store(0);
  flags.endProgramEntered.store(false);
}

// Only the game thread raises errors, so a plain test-and-set keeps the first.
void RaiseError(int code) {
  if (code == 0 || ErrorPending()) return;
  flags.pendingError.store(code, std::memory_order_release);
  flags.events.fetch_or(ErrorBit, std::memory_order_acq_rel);
}

}  // namespace console
