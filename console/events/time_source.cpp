#include "console/events/time_source.h"

#include <atomic>

namespace console {
namespace {

// Null until a test installs a source of its own: the real one is in force.
struct Current {
  std::atomic<TimeSource*> source{nullptr};
} current;

}  // namespace

TimeSource& Time() {
  TimeSource* source = current.source.load(std::memory_order_acquire);
  return source ? *source : RealTime();
}

void UseTimeSource(TimeSource& source) {
  current.source.store(&source, std::memory_order_release);
}

}  // namespace console
