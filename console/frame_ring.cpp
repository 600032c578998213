#include "console/frame_ring.h"

#include <array>
#include <mutex>

namespace console {
namespace {

constexpr int NoSlot = -1;

struct Ring {
  std::mutex maker;  // one frame in the making at a time, whoever makes it
  std::mutex mutex;  // guards the indices below, never held while drawing
  std::array<Frame, FrameRingSize> slots;
  int newest = NoSlot;
  int pinned = NoSlot;
  uint64_t serial = 0;
};
Ring ring;

// The lowest slot that is neither newest nor pinned: a running game keeps
// reusing the same two or three, so only those hold memory.
int ChooseFreeSlot() {
  int slot = 0;
  while (slot == ring.newest || slot == ring.pinned) ++slot;
  return slot;
}
static_assert(FrameSlotsInUse == 3, "ChooseFreeSlot passes over two slots at most");

}  // namespace

uint64_t PublishFrame(const std::function<void(Frame*)>& fill) {
  std::lock_guard making(ring.maker);
  int slot;
  {
    std::lock_guard lock(ring.mutex);
    slot = ChooseFreeSlot();
  }
  fill(&ring.slots[slot]);  // neither newest nor pinned: the reader keeps off
  std::lock_guard lock(ring.mutex);
  ring.newest = slot;
  return ++ring.serial;
}

bool NewestFrameIs(const std::function<bool(const Frame&)>& same) {
  std::lock_guard making(ring.maker);
  int newest;
  {
    std::lock_guard lock(ring.mutex);
    newest = ring.newest;
  }
  // Only a maker writes slots, never the newest, and the maker lock is held.
  return newest != NoSlot && same(ring.slots[newest]);
}

const Frame* PinNewestFrame(uint64_t* serial) {
  std::lock_guard lock(ring.mutex);
  ring.pinned = ring.newest;
  *serial = ring.serial;
  return ring.newest == NoSlot ? nullptr : &ring.slots[ring.newest];
}

Frame CopyNewestFrame() {
  std::lock_guard lock(ring.mutex);
  // The newest slot is never written, so copying it under the lock is safe
  // against the maker; the lock keeps it newest meanwhile.
  return ring.newest == NoSlot ? Frame{} : ring.slots[ring.newest];
}

void ReserveFrameSlots(size_t pixels) {
  std::lock_guard lock(ring.mutex);
  for (int slot = 0; slot < FrameSlotsInUse; ++slot) ring.slots[slot].pixels.reserve(pixels);
}

void ResetFrameRing() {
  std::lock_guard lock(ring.mutex);
  for (Frame& frame : ring.slots) frame = Frame{};
  ring.newest = ring.pinned = NoSlot;
  ring.serial = 0;
}

}  // namespace console
