// The keyboard buffer: pending key presses as (character, scan code) slots,
// read by ReadKey. One writer (the window's thread), one reader (the game).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace console {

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
