/*
 * Hands presses across a ring without a lock: equal indices mean empty, and release stores paired
 * with acquire loads pass each slot over.
 */
#include "console/keys/keyboard_buffer.h"

#include <type_traits>

namespace console {

void KeyboardBuffer::Add(BufferedKey key) {
  const unsigned write = write_.load(std::memory_order_relaxed);
  const unsigned next = (write + 1) % Slots;
  // With read_ at 0 and write_ at 15, next is 0: 15 presses fill the ring, since a 16th would make
  // it look empty.
  if (next == read_.load(std::memory_order_acquire)) return;
  slots_[write] = key;
  write_.store(next, std::memory_order_release);
}

std::optional<BufferedKey> KeyboardBuffer::Take() {
  const unsigned read = read_.load(std::memory_order_relaxed);
  if (read == write_.load(std::memory_order_acquire)) return std::nullopt;
  const BufferedKey key = slots_[read];
  // Moved only after the copy, since Add may then reuse the slot.
  read_.store((read + 1) % Slots, std::memory_order_release);
  return key;
}

bool KeyboardBuffer::Empty() const {
  return read_.load(std::memory_order_acquire) == write_.load(std::memory_order_acquire);
}

void KeyboardBuffer::Clear() { read_.store(write_.load()); }

// Constant-initialised and trivially destroyed, as the key queue.
constinit KeyboardBuffer keyboardBuffer;
static_assert(std::is_trivially_destructible_v<KeyboardBuffer>);

}  // namespace console
