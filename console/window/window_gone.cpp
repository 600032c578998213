/*
 * Records the window's loss in an atomic flag, set before the stop is requested so that whoever
 * acts on the stop can already see it.
 */
#include "console/window/window_gone.h"

#include <atomic>

#include "console/view_seam.h"

namespace console::window {
namespace {

struct Gone {
  std::atomic<bool> window{false};
} gone;

}  // namespace

void OurWindowDestroyed() {
  gone.window.store(true);
  RequestStop();
}

bool OurWindowGone() { return gone.window.load(); }

}  // namespace console::window
