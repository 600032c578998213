#include "console/events/wake_descriptor.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace console {
namespace {

// A lock-free word, so a signal handler may read it.
struct Wake {
  std::atomic<int> fd{-1};
} wake;
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

bool OpenWakeDescriptor() {
  const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (fd < 0) return false;
  wake.fd.store(fd, std::memory_order_release);
  return true;
}

// Async-signal-safe: one write(), errno kept. A full counter still wakes.
void WakeLoop() {
  const int fd = wake.fd.load(std::memory_order_acquire);
  if (fd < 0) return;
  const int saved = errno;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(fd, &one, sizeof one);
  errno = saved;
}

int WakeDescriptor() { return wake.fd.load(std::memory_order_acquire); }

void TakeWakes() {
  uint64_t count = 0;
  [[maybe_unused]] ssize_t read_ =
      read(wake.fd.load(std::memory_order_acquire), &count, sizeof count);
}

}  // namespace console
