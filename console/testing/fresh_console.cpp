/*
 * Resets the Console's shared state one part after another with no lock around the whole, so
 * another thread could see it half reset.
 */
#include "console/testing/fresh_console.h"

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/frames/display.h"
#include "console/frames/shown_page.h"
#include "console/keys/key_stores.h"
#include "console/time/timing.h"

namespace console {

void ResetConsoleState() {
  ResetFlags();
  keyQueue.Clear();
  keyboardBuffer.Clear();
  ResetPacer();
  ResetDisplay();
  ResetScreen();
  ChooseTimeLimit(DefaultTimeLimit);
}

}  // namespace console
