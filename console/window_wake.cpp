#include "console/window_seam.h"

#include <atomic>

namespace console {
namespace {

// A lock-free word, so a signal handler may read it.
std::atomic<void (*)()> hook{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free);

}  // namespace

void ConnectWindowWake(void (*wake)()) { hook.store(wake, std::memory_order_release); }

void WakeWindow() {
  if (void (*wake)() = hook.load(std::memory_order_acquire)) wake();
}

}  // namespace console
