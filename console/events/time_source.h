// Where the Console's time comes from. The real source is the process clock,
// real sleeps and a condition variable; tests install a virtual one that runs
// scripted events instead of sleeping, so a whole game runs in milliseconds
// and repeatably.
#pragma once

#include <cstdint>
#include <functional>

namespace console {

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual int64_t NowMilliseconds() = 0;  // the process millisecond clock
  // Game thread only. The real source's sleep ends early at Interrupt(), so a
  // stop or a pause acts at once rather than at the sleep's end.
  virtual void Sleep(int milliseconds) = 0;
  // Any thread: a stop or a pause was requested. A virtual source's sleeps
  // are not woken, so the pacer's cap on one sleep still bounds the wait.
  virtual void Interrupt() {}
  // Blocks until ready() holds or a stop is requested. The game thread's
  // waits; with the real source also the refresh thread's sleep through
  // manual display.
  // ready() is called with the source's lock held, so it may only read
  // atomics. Whoever changes what ready() looks at calls Notify() afterwards,
  // from any thread; the Console's key intake and flag setters already do.
  virtual void Await(const std::function<bool()>& ready) = 0;
  virtual void Notify() = 0;
  // Lets other threads run once (ReadKey's yield). A virtual source uses it
  // to notice a game thread that polls instead of waiting.
  virtual void Yield();
};

TimeSource& Time();      // the one in force
TimeSource& RealTime();  // the process clock, in force from the start
void UseTimeSource(TimeSource& source);

}  // namespace console
