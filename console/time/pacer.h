// The loop pacer's one piece of state, the previous time P.
#pragma once

namespace console {

// P back to 0, as before the first LimitRate; for a fresh headless run.
void ResetPacer();

}  // namespace console
