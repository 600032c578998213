/*
 * Keeps one listener in an atomic pointer and passes each note to it directly on the calling
 * thread; connecting another replaces it.
 */
#include "console/listeners/screen_listeners.h"

#include <atomic>

namespace console {
namespace {

struct Listeners {
  std::atomic<const ScreenListener*> connected{nullptr};
} listeners;

}  // namespace

void ConnectScreenListener(const ScreenListener* listener) {
  // Release pairs with the acquire loads below: a thread that sees the pointer also sees the
  // callbacks filled in before it.
  listeners.connected.store(listener, std::memory_order_release);
}

void NoteWindowShown() {
  if (const ScreenListener* listener = listeners.connected.load(std::memory_order_acquire))
    listener->windowShown();
}

void NoteFrameMade() {
  if (const ScreenListener* listener = listeners.connected.load(std::memory_order_acquire))
    listener->frameMade();
}

void NoteWindowClosed() {
  if (const ScreenListener* listener = listeners.connected.load(std::memory_order_acquire))
    listener->windowClosed();
}

void NotePauseChanged() {
  const ScreenListener* listener = listeners.connected.load(std::memory_order_acquire);
  // This callback may be null; the other three are called unchecked, so a listener must set them.
  if (listener && listener->pauseChanged) listener->pauseChanged();
}

}  // namespace console
