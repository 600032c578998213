// Where the game thread's time comes from. The real source is the process
// clock and real sleeps; tests install a virtual one that runs scripted events
// instead of sleeping, so a whole game runs in milliseconds and repeatably.
#pragma once

#include <cstdint>
#include <functional>

namespace console {

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual int64_t NowMilliseconds() = 0;     // the process millisecond clock
  virtual void Sleep(int milliseconds) = 0;  // game thread only
  // Game thread only: returns once ready() holds or a stop, pause or error is
  // pending. Notify() from any thread makes it look at ready() again.
  virtual void Await(const std::function<bool()>& ready) = 0;
  virtual void Notify() = 0;
};

TimeSource& Time();                 // the one in force
void UseTimeSource(TimeSource* source);  // nullptr restores the real one

}  // namespace console
