#include "console/start.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "console/clock.h"
#include "console/display.h"
#include "console/game_thread.h"
#include "console/shown_page.h"
#include "console/window/error_dialog_window.h"
#include "console/window/window.h"
#include "console/window/x_keys.h"

namespace console {
namespace {

// The program file's directory, whatever directory the process was started in.
void EnterProgramDirectory(const char* programPath) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program = std::filesystem::absolute(programPath, error);
  if (!error) std::filesystem::current_path(program.parent_path(), error);
}

// Said once, plainly, before freeglut could say it its own way and abort.
int NoDisplay() {
  const char* name = std::getenv("DISPLAY");
  std::fprintf(stderr, "cannot open the X display \"%s\"%s\n", name ? name : "",
               name ? "" : " (DISPLAY is not set)");
  return 1;
}

}  // namespace

int RunConsole(const char* programPath, void (*game)()) {
  // Before any Xlib call: the window's thread and the key intake share Xlib.
  XInitThreads();
  if (!OpenKeyConnection()) return NoDisplay();
  EnterProgramDirectory(programPath);
  StartClock();
  CreateInitialScreen();
  InstallErrorDialog();
  std::thread gameThread(RunGameThread, game);
  std::thread refreshThread(RefreshLoop);
  RunWindow(programPath);
  gameThread.join();
  refreshThread.join();
  return 0;
}

}  // namespace console
