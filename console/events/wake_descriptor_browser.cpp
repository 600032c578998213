// The browser's wake: there is no eventfd and no poll() loop to wake. A wake
// asks the page to paint the newest frame at its next animation frame.
#include "console/events/wake_descriptor.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, AskPageToPaint, (), {
  if (Module.morrowvaneWake) Module.morrowvaneWake();
});
// clang-format on

namespace console {

bool OpenWakeDescriptor() { return true; }

void WakeLoop() { AskPageToPaint(); }

int WakeDescriptor() { return -1; }

void TakeWakes() {}

}  // namespace console
