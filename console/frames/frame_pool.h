// The pool of finished frames. One maker at a time (the refresh thread, or
// the game thread in manual display) writes a slot; a view's loop reads the
// newest. The reader's slot stays pinned until its next look, and the maker
// never writes the pinned slot or the newest one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "console/screen/frame.h"

namespace console {

// The newest and the pinned slot are never written, so a maker needs a third,
// and never more: the pool is those three.
inline constexpr int FramePoolSize = 3;

// Maker: fill(frame) draws into a free slot, which then becomes the newest.
// Returns the new frame's serial number.
uint64_t PublishFrame(const std::function<void(Frame*)>& fill);

// Maker: whether there is a newest frame and same(newest) holds.
bool NewestFrameIs(const std::function<bool(const Frame&)>& same);

// Reader: pins the newest frame and returns it (nullptr and serial 0 before
// the first frame); the previous pin is released.
const Frame* NewestFrame(uint64_t* serial);

// A copy of the newest frame (empty before the first); any thread.
Frame CopyNewestFrame();

// Any thread: read(newest) under the pool's lock, so a reader that looks at a
// few rows need not copy the frame; false before the first frame. read must
// be short: the maker waits for the lock to choose its slot.
bool WithNewestFrame(const std::function<void(const Frame&)>& read);

// At start-up: room in every slot for a frame's pixels, cells and row
// records, so making frames later never allocates and cannot run out of
// memory in play.
void ReserveFrameSlots(size_t pixels);

// Empties the pool; only while no maker or reader is at work.
void ResetFramePool();

}  // namespace console
