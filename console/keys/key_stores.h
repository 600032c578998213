// The two key stores, which every press fills and the game's key operations
// read: the key queue, every press code and every negative release code,
// oldest first; and the keyboard buffer, pending presses as (character, scan
// code) slots, read by ReadKey. Each has one writer (the window's thread) and
// one reader (the game thread), and neither takes a lock.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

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

struct BufferedKey {
  uint8_t character = 0;  // 0 for an extended key
  uint8_t scan = 0;
};

class KeyboardBuffer {
 public:
  static constexpr int Slots = 16;
  static constexpr int Capacity = Slots - 1;  // presses it holds

  // Writer. A full buffer keeps what it has and drops the new press.
  void Add(BufferedKey key);
  // Reader. The oldest press, if any.
  std::optional<BufferedKey> Take();
  bool Empty() const;
  // Only while neither thread uses the buffer.
  void Clear();

 private:
  // Each index has one owner: the writer publishes a slot by moving write_,
  // the reader frees it by moving read_.
  std::atomic<unsigned> read_{0};
  std::atomic<unsigned> write_{0};
  std::array<BufferedKey, Slots> slots_{};
};

extern KeyboardBuffer keyboardBuffer;  // the Console's one keyboard buffer

}  // namespace console
