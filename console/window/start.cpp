#include "console/window_seam.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>

#include "console/window/error_dialog_window.h"
#include "console/window/failures.h"
#include "console/window/start_deadline.h"
#include "console/window/stop_signals.h"
#include "console/window/wake_descriptor.h"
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
  PrintLine("cannot open the X display \"%s\"%s", name ? name : "",
            name ? "" : " (DISPLAY is not set)");
  return 1;
}

// A thread that cannot start leaves the other one running: no unwinding.
std::thread StartThread(std::function<void()> body) try {
  return std::thread(std::move(body));
} catch (const std::system_error& error) {
  FailNow("cannot start the program's threads: %s", error.code().message().c_str());
}

}  // namespace

int RunConsole(const char* programPath, const std::function<void()>& game) {
  // Before any other Xlib call: the window's thread and the key intake share Xlib.
  HoldStandardDescriptors();
  XInitThreads();
  InstallFailureHandlers();
  if (!OpenWakeDescriptor()) FailNow("cannot open a wake-up descriptor: %s", std::strerror(errno));
  InstallStopSignals();
  if (int error = StartStartUpDeadline())
    FailNow("cannot start the program's threads: %s", std::strerror(error));
  // A refused connection is our one line, not Xlib's lines and then ours.
  MuteLibraryOutput();
  const bool connected = OpenKeyConnection();
  UnmuteLibraryOutput();
  if (!connected) {
    EndStartUpDeadline();
    return NoDisplay();
  }
  EnterProgramDirectory(programPath);
  StartClock();
  CreateInitialScreen();
  InstallErrorDialog();
  std::thread gameThread = StartThread([game] { RunGameThread(game); });
  std::thread refreshThread = StartThread(RefreshLoop);
  RunWindow(programPath);
  gameThread.join();
  refreshThread.join();
  // After a stop signal, freeglut's exit handler would still close its
  // connection and wait for a server that may be why the signal came.
  if (StopSignalArrived()) _exit(0);
  return 0;
}

}  // namespace console
