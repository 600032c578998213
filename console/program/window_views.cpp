/*
 * Passes window and frame notes to the one connected view, and drops them while none is connected.
 */
#include "console/program/window_views.h"

#include <atomic>

namespace console {
namespace {

struct Views {
  std::atomic<const WindowView*> connected{nullptr};
} views;

}  // namespace

void ConnectWindowView(const WindowView* view) {
  // Release pairs with the notes' acquire loads: a thread that sees the pointer also sees the
  // view's functions filled in.
  views.connected.store(view, std::memory_order_release);
}

void NoteWindowShown() {
  if (const WindowView* view = views.connected.load(std::memory_order_acquire)) view->windowShown();
}

void NoteFrameMade() {
  if (const WindowView* view = views.connected.load(std::memory_order_acquire)) view->frameMade();
}

void NoteWindowClosed() {
  if (const WindowView* view = views.connected.load(std::memory_order_acquire))
    view->windowClosed();
}

}  // namespace console
