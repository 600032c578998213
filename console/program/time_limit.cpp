// The time limit the player chose: set by the application before the game
// starts, read by the game once.
#include <atomic>

#include "console/console.h"

namespace console {
namespace {

struct Limit {
  std::atomic<int> minutes{DefaultTimeLimit};
} limit;

}  // namespace

bool ChooseTimeLimit(int minutes) {
  if (minutes < DefaultTimeLimit || minutes > LongestTimeLimit) return false;
  limit.minutes.store(minutes, std::memory_order_relaxed);
  return true;
}

int ChosenTimeLimit() { return limit.minutes.load(std::memory_order_relaxed); }

}  // namespace console
