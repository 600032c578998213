#include "console/window/start_deadline.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "console/window/failures.h"

namespace console::window {
namespace {

int startUpDone = -1;            // wakes the watchdog at once; made after 0 to 2 are held
std::atomic<bool> ended{false};  // in case the descriptor failed
pthread_t watchdog;
bool watching = false;  // window's thread only
// The watchdog needs little stack: the default 8 MB of address space would
// count against a tight ulimit -v while the renderer loads at start-up.
constexpr size_t WatchdogStack = 256 * 1024;

// The kernel's clock, not libc's: a preloaded libfaketime that speeds the
// game's time up must not shorten the time the server is given.
int64_t RealMilliseconds() {
  timespec now{};
  syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

void* WatchStartUpDeadline(void*) {
  const int64_t deadline = RealMilliseconds() + StartUpAnswerSeconds * 1000;
  pollfd done{startUpDone, POLLIN, 0};
  // Short steps: a faked clock may stretch or shrink each one.
  while (poll(&done, 1, 100) <= 0 && !ended.load()) {
    if (RealMilliseconds() >= deadline) {
      const char* name = std::getenv("DISPLAY");
      FailNow("the X display \"%s\" did not answer within %d seconds", name ? name : "",
              StartUpAnswerSeconds);
    }
  }
  return nullptr;
}

}  // namespace

int StartStartUpDeadline() {
  ended.store(false);  // the display probe's deadline may have come and gone
  startUpDone = eventfd(0, EFD_CLOEXEC);
  pthread_attr_t attributes;
  if (int error = pthread_attr_init(&attributes)) return error;
  pthread_attr_setstacksize(&attributes, WatchdogStack);
  const int error = pthread_create(&watchdog, &attributes, WatchStartUpDeadline, nullptr);
  pthread_attr_destroy(&attributes);
  watching = error == 0;
  return error;
}

void EndStartUpDeadline() {
  if (!watching) return;
  ended.store(true);
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(startUpDone, &one, sizeof one);
  pthread_join(watchdog, nullptr);
  watching = false;
  if (startUpDone >= 0) close(startUpDone);
  startUpDone = -1;
}

}  // namespace console::window
