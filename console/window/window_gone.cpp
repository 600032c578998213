#include "console/window/window_gone.h"

#include <atomic>

#include "console/window_seam.h"

namespace console::xwindow {
namespace {

std::atomic<bool> windowGone{false};

}  // namespace

void OurWindowDestroyed() {
  windowGone.store(true);
  RequestStop();
}

bool OurWindowGone() { return windowGone.load(); }

}  // namespace console::xwindow
