#include "console/frames/frame_pool.h"

#include <array>
#include <mutex>

#include "console/screen/screen_draw.h"

namespace console {
namespace {

constexpr int NoSlot = -1;

// Never destroyed: a view's thread left behind at the end (one stuck in a bus
// call) may still read a frame while the process exits.
struct Pool {
  std::mutex maker;  // one frame in the making at a time, whoever makes it
  std::mutex mutex;  // guards the indices below, never held while drawing
  std::array<Frame, FramePoolSize> slots;
  int newest = NoSlot;
  int pinned = NoSlot;
  uint64_t serial = 0;
};
Pool& pool = *new Pool;

// The lowest slot that is neither newest nor pinned: of three, one is free.
int ChooseFreeSlot() {
  int slot = 0;
  while (slot == pool.newest || slot == pool.pinned) ++slot;
  return slot;
}

}  // namespace

uint64_t PublishFrame(const std::function<void(Frame*)>& fill) {
  std::lock_guard making(pool.maker);
  int slot;
  {
    std::lock_guard lock(pool.mutex);
    slot = ChooseFreeSlot();
  }
  fill(&pool.slots[slot]);  // neither newest nor pinned: the reader keeps off
  std::lock_guard lock(pool.mutex);
  pool.newest = slot;
  return ++pool.serial;
}

bool NewestFrameIs(const std::function<bool(const Frame&)>& same) {
  std::lock_guard making(pool.maker);
  int newest;
  {
    std::lock_guard lock(pool.mutex);
    newest = pool.newest;
  }
  // Only a maker writes slots, never the newest, and the maker lock is held.
  return newest != NoSlot && same(pool.slots[newest]);
}

const Frame* NewestFrame(uint64_t* serial) {
  std::lock_guard lock(pool.mutex);
  pool.pinned = pool.newest;
  *serial = pool.serial;
  return pool.newest == NoSlot ? nullptr : &pool.slots[pool.newest];
}

Frame CopyNewestFrame() {
  std::lock_guard lock(pool.mutex);
  // The newest slot is never written, so copying it under the lock is safe
  // against the maker; the lock keeps it newest meanwhile.
  return pool.newest == NoSlot ? Frame{} : pool.slots[pool.newest];
}

bool WithNewestFrame(const std::function<void(const Frame&)>& read) {
  std::lock_guard lock(pool.mutex);
  // As in CopyNewestFrame: the newest slot is never written, and the lock
  // keeps it newest while read looks at it.
  if (pool.newest == NoSlot) return false;
  read(pool.slots[pool.newest]);
  return true;
}

void ReserveFrameSlots(size_t pixels) {
  std::lock_guard lock(pool.mutex);
  for (Frame& frame : pool.slots) {
    if (PixelsKept()) frame.pixels.reserve(pixels);
    frame.cells.reserve(pixels / (CellWidth * CellHeight));
    frame.rowWrites.reserve(Rows);
  }
}

void ResetFramePool() {
  std::lock_guard lock(pool.mutex);
  for (Frame& frame : pool.slots) frame = Frame{};
  pool.newest = pool.pinned = NoSlot;
  pool.serial = 0;
}

}  // namespace console
