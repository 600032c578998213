// Start-up in the browser: one thread. The backend's run sets up the page's
// timer and returns; the game then runs on this same thread, and each of its
// waits suspends it (Asyncify), handing the page back to the browser for its
// keys, paints and refresh passes.
#include "console/program/start.h"

#include "console/events/game_thread.h"
#include "console/events/wake_descriptor.h"
#include "console/frames/display.h"
#include "console/frames/shown_page.h"
#include "console/time/clock.h"

namespace console {

int RunConsole(const char* programPath, const ViewBackend& backend,
               const std::function<void()>& game) {
  OpenWakeDescriptor();
  if (int exitCode = backend.connect()) return exitCode;
  StartClock();
  CreateInitialScreen();
  SetErrorDialog(backend.dialog);
  SetWaitStart(MakeFirstFrameIfDue);
  backend.run(programPath);
  RunGameThread(game);
  WakeLoop();  // the view shows the last screen and what follows the stop
  return 0;
}

}  // namespace console
