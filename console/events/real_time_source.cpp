// The real time source: the steady clock, real sleeps, and a condition
// variable so that a waiting game thread costs nothing until woken.
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "console/events/console_flags.h"
#include "console/events/time_source.h"

namespace console {
namespace {

// Made before main, so kept above 2: descriptors 0 to 2 may be closed then,
// and a view may hold them with /dev/null only later.
int OpenInterrupt() {
  const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (fd < 0 || fd > 2) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

class RealTimeSource final : public TimeSource {
 public:
  int64_t NowMilliseconds() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }

  // A poll() with a time-out, not a timed condition-variable wait: a
  // preloaded libfaketime speeds it up with the clock, and Interrupt() ends it.
  void Sleep(int milliseconds) override {
    if (interrupt_ < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
      return;
    }
    if (EventPending()) return;  // a stop or pause came before this sleep
    pollfd woken{interrupt_, POLLIN, 0};
    if (poll(&woken, 1, milliseconds) > 0) {
      uint64_t count = 0;
      [[maybe_unused]] ssize_t read_ = read(interrupt_, &count, sizeof count);
    }
  }

  void Interrupt() override {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(interrupt_, &one, sizeof one);
  }

  void Await(const std::function<bool()>& ready) override {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return ready() || StopRequested(); });
  }

  // Taking the lock orders the caller's change before the waiter's next look
  // at ready(), so a wake-up cannot fall between its test and its wait.
  void Notify() override {
    { std::lock_guard lock(mutex_); }
    wake_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  int interrupt_ = OpenInterrupt();  // Interrupt() ends a Sleep
};

}  // namespace

void TimeSource::Yield() { std::this_thread::yield(); }

TimeSource& RealTime() {
  static RealTimeSource real;
  return real;
}

}  // namespace console
