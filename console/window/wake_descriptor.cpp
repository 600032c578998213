/*
 * Turns wakes, from a signal handler too, into an eventfd that poll() can watch.
 */
#include "console/window/wake_descriptor.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "console/window_seam.h"

namespace console {
namespace {

int wakeFd = -1;

// Async-signal-safe: one write(), errno kept. A full counter still wakes.
void Wake() {
  const int saved = errno;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(wakeFd, &one, sizeof one);
  errno = saved;
}

}  // namespace

bool OpenWakeDescriptor() {
  // Non-blocking, so neither a full counter nor an empty one can stall the caller.
  wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd < 0) return false;
  ConnectWindowWake(Wake);
  return true;
}

int WakeDescriptor() { return wakeFd; }

void TakeWakes() {
  uint64_t count = 0;
  // One read takes the whole count and resets it to zero.
  [[maybe_unused]] ssize_t read_ = read(wakeFd, &count, sizeof count);
}

}  // namespace console
