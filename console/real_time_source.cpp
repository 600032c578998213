// The real time source: the steady clock, real sleeps, and a condition
// variable so that a waiting game thread costs nothing until woken.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "console/console_flags.h"
#include "console/time_source.h"

namespace console {
namespace {

class RealTimeSource final : public TimeSource {
 public:
  int64_t NowMilliseconds() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }

  void Sleep(int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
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
};

RealTimeSource realSource;
std::atomic<TimeSource*> current{&realSource};

}  // namespace

void TimeSource::Yield() { std::this_thread::yield(); }

TimeSource& Time() { return *current.load(std::memory_order_acquire); }

void UseTimeSource(TimeSource* source) {
  current.store(source ? source : &realSource, std::memory_order_release);
}

}  // namespace console
