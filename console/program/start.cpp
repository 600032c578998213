#include "console/program/start.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "console/events/game_thread.h"
#include "console/events/wake_descriptor.h"
#include "console/failures/failure_report.h"
#include "console/frames/display.h"
#include "console/frames/refresh_loop.h"
#include "console/frames/shown_page.h"
#include "console/program/stop_signals.h"
#include "console/time/clock.h"

namespace console {
namespace {

// The program file's directory, whatever directory the process was started in.
void EnterProgramDirectory(const char* programPath) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program = std::filesystem::absolute(programPath, error);
  if (!error) std::filesystem::current_path(program.parent_path(), error);
}

// A thread that cannot start leaves the other one running: no unwinding.
std::thread StartThread(std::function<void()> body) try {
  return std::thread(std::move(body));
} catch (const std::system_error& error) {
  FailNow("cannot start the program's threads: %s", error.code().message().c_str());
}

}  // namespace

void PrepareProcess() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  HoldStandardDescriptors();
  if (!OpenWakeDescriptor()) FailNow("cannot open a wake-up descriptor: %s", std::strerror(errno));
  InstallStopSignals();
}

int RunConsole(const char* programPath, const ViewBackend& backend,
               const std::function<void()>& game) {
  PrepareProcess();
  if (int exitCode = backend.connect()) return exitCode;
  EnterProgramDirectory(programPath);
  StartClock();
  CreateInitialScreen();
  SetErrorDialog(backend.dialog);
  SetWaitStart(MakeFirstFrameIfDue);
  std::thread gameThread = StartThread([game] { RunGameThread(game); });
  std::thread refreshThread = StartThread(RefreshLoop);
  backend.run(programPath);
  gameThread.join();
  refreshThread.join();
  // After a stop signal, the window system's exit handlers would still close
  // their connections and wait for a server that may be why the signal came.
  if (StopSignalArrived()) _exit(0);
  return 0;
}

}  // namespace console
