// The key queue: every press code and every negative release code, oldest
// first. One writer (the window's thread) and one reader (the game thread).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace console {

class KeyQueue {
 public:
  static constexpr int Entries = 8192;          // ring size
  static constexpr int Capacity = Entries - 1;  // codes it keeps

  // Writer. A full queue drops its oldest code to make room; never blocks.
  void Add(int32_t code);
  // Reader. The oldest code, or 0 when empty.
  int32_t Take();
  int Size() const;
  // Only while neither thread uses the queue.
  void Clear();

 private:
  // Counters that only grow, so a reader that lost a race to the writer's
  // drop always sees the read counter changed (no wrap-around ambiguity).
  std::atomic<uint64_t> read_{0};
  std::atomic<uint64_t> write_{0};
  // Atomic slots: when the writer drops the oldest code it may overwrite a
  // slot the reader has just looked at; the reader then discards what it read.
  std::array<std::atomic<int32_t>, Entries> slots_{};
};

extern KeyQueue keyQueue;  // the Console's one key queue

}  // namespace console
