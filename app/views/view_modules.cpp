#include "app/views/view_modules.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/auxv.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/views/module_file.h"
#include "console/access/accessibility_bus.h"
#include "console/window/start_deadline.h"

namespace views {
namespace {

// Beside the program in a build tree; in lib/games/morrowvane beside its
// folder once installed (/usr/games and /usr/lib/games/morrowvane,
// ~/.local/bin and ~/.local/lib/games/morrowvane). Without /proc (a chroot,
// a container), the path the program was started by, which the kernel
// keeps; empty where neither names a folder: a module is never looked for
// anywhere else, the working folder least of all.
std::string ProgramFolder() {
  char path[PATH_MAX];
  std::string program;
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) {
    program.assign(path, size_t(length));
  } else {
    const char* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (started && realpath(started, path)) program = path;
  }
  const size_t slash = program.rfind('/');
  if (program.empty() || program[0] != '/' || slash == std::string::npos) return "";
  return program.substr(0, slash);
}

void* OpenModule(const char* name, std::string* error) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) {
    *error = std::string("no folder of its own to find ") + name +
             " in (neither /proc/self/exe nor the path it was started by names one)";
    return nullptr;
  }
  for (const std::string& path :
       {folder + "/" + name, folder + "/../lib/games/morrowvane/" + name}) {
    if (access(path.c_str(), F_OK) != 0) continue;
    if (const std::string fault = ModuleFault(path, MORROWVANE_MODULE_STAMP); !fault.empty()) {
      *error = path + ": " + fault;
      return nullptr;
    }
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    const char* why = dlerror();
    *error = why ? why : path;
    return nullptr;
  }
  *error = std::string("no ") + name + " beside " + folder;
  return nullptr;
}

template <typename Entry>
Entry FindEntry(const char* name, const char* entry, std::string* error) {
  void* module = OpenModule(name, error);
  if (!module) return nullptr;
  void* found = dlsym(module, entry);
  if (!found) *error = std::string(name) + " has no " + entry;
  return reinterpret_cast<Entry>(found);
}

// The question asked in a child process, which the program can end: a
// server that takes the connection and never answers holds it inside Xlib
// for good. Dies with the program (a stop signal ends the program at once
// while it waits). 'y' or 'n' on answer, nothing when it cannot tell.
pid_t AskInChild(void* (*open)(const char*), int answer) {
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child != 0) return child;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);
  // Xlib's own words on a refused connection are not the player's.
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) dup2(null, STDERR_FILENO);
  const char said = open(nullptr) ? 'y' : 'n';
  [[maybe_unused]] ssize_t written = write(answer, &said, 1);
  _exit(0);  // the server sees the connection end with the process
}

// Waits for the child's answer up to the window's start-up deadline; 0 for none.
char AwaitAnswer(int answer) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(console::window::StartUpAnswerSeconds);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd ready{answer, POLLIN, 0};
    const int got = poll(&ready, 1, std::max(0, int(left.count())));
    if (got < 0 && errno == EINTR) continue;
    char said = 0;
    if (got > 0 && read(answer, &said, 1) == 1) return said;
    return 0;
  }
}

}  // namespace

const WindowModule& LoadWindowModule() {
  std::string error;
  const auto entry =
      FindEntry<const WindowModule* (*)()>("morrowvane-window.so", WindowModuleEntry, &error);
  if (!entry) console::FailNow("cannot load the window: %s", error.c_str());
  return *entry();
}

ConnectAccessible LoadAccessModuleIfBusNamed() {
  if (!console::access::AccessibilityBusMayExist()) return nullptr;
  std::string error;
  const auto connect =
      FindEntry<ConnectAccessible>("morrowvane-access.so", AccessModuleEntry, &error);
  if (!connect) console::PrintLine("no screen reader support: %s", error.c_str());
  return connect;
}

bool DisplayAnswers() {
  const char* name = std::getenv("DISPLAY");
  if (!name) return false;
  console::PrepareProcess();
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!xlib) return false;
  using Open = void* (*)(const char*);
  const auto open = reinterpret_cast<Open>(dlsym(xlib, "XOpenDisplay"));
  int ends[2];
  if (!open || pipe2(ends, O_CLOEXEC) != 0) {
    dlclose(xlib);
    return false;
  }
  const pid_t child = AskInChild(open, ends[1]);
  close(ends[1]);
  const char said = child > 0 ? AwaitAnswer(ends[0]) : 0;
  close(ends[0]);
  if (child > 0) {
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  dlclose(xlib);
  if (child > 0 && said == 0)
    console::PrintLine("the X display \"%s\" did not answer within %d seconds: playing in the "
                       "terminal",
                       name, console::window::StartUpAnswerSeconds);
  return said == 'y';
}

}  // namespace views
