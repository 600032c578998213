#include "console/keys/key_stores.h"

#include <type_traits>

namespace console {

void KeyQueue::Add(int32_t code) {
  const uint64_t write = write_.load(std::memory_order_relaxed);
  uint64_t read = read_.load();
  // Full: drop the oldest. If the reader took it meanwhile, the exchange fails
  // and there is room anyway.
  if (write - read == Capacity) read_.compare_exchange_strong(read, read + 1);
  slots_[write % Entries].store(code, std::memory_order_relaxed);
  write_.store(write + 1);
}

int32_t KeyQueue::Take() {
  uint64_t read = read_.load();
  for (;;) {
    if (read == write_.load()) return 0;
    const int32_t code = slots_[read % Entries].load(std::memory_order_relaxed);
    // Fails only when the writer dropped this code; read then holds the new oldest.
    if (read_.compare_exchange_weak(read, read + 1)) return code;
  }
}

int KeyQueue::Size() const {
  const uint64_t read = read_.load();  // first: write only grows past it
  return static_cast<int>(write_.load() - read);
}

void KeyQueue::Clear() { read_.store(write_.load()); }

// Constant-initialised and trivially destroyed: safe from any thread at any
// time of the process.
constinit KeyQueue keyQueue;
static_assert(std::is_trivially_destructible_v<KeyQueue>);

void KeyboardBuffer::Add(BufferedKey key) {
  const unsigned write = write_.load(std::memory_order_relaxed);
  const unsigned next = (write + 1) % Slots;
  if (next == read_.load(std::memory_order_acquire)) return;
  slots_[write] = key;
  write_.store(next, std::memory_order_release);
}

std::optional<BufferedKey> KeyboardBuffer::Take() {
  const unsigned read = read_.load(std::memory_order_relaxed);
  if (read == write_.load(std::memory_order_acquire)) return std::nullopt;
  const BufferedKey key = slots_[read];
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
