#include "app/views/view_modules.h"

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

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

// Fails (one line, exit 1) unless ended within the window's start-up
// deadline. A timed wait on the steady clock: a preloaded libfaketime,
// which speeds the game's sleeps, leaves it alone.
class ProbeDeadline {
 public:
  ProbeDeadline() try : watchdog_([this] { Watch(); }) {
  } catch (const std::system_error&) {
    // Without a thread for it, the probe goes on without its deadline.
  }
  ~ProbeDeadline() {
    {
      std::lock_guard hold(lock_);
      ended_ = true;
    }
    answered_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
  }

 private:
  void Watch() {
    std::unique_lock hold(lock_);
    if (answered_.wait_for(hold, std::chrono::seconds(console::window::StartUpAnswerSeconds),
                           [this] { return ended_; }))
      return;
    const char* name = std::getenv("DISPLAY");
    console::FailNow("the X display \"%s\" did not answer within %d seconds", name ? name : "",
                     console::window::StartUpAnswerSeconds);
  }

  std::mutex lock_;
  std::condition_variable answered_;
  bool ended_ = false;
  std::thread watchdog_;  // last: it starts once the rest exists
};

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
  if (!std::getenv("DISPLAY")) return false;
  // A server that takes the connection and never answers would hold the
  // probe for good: the stop signals end the process meanwhile, and the
  // probe has the window's start-up deadline.
  console::PrepareProcess();
  ProbeDeadline deadline;
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!xlib) return false;
  using Open = void* (*)(const char*);
  using Close = int (*)(void*);
  using InitThreads = int (*)();
  const auto initThreads = reinterpret_cast<InitThreads>(dlsym(xlib, "XInitThreads"));
  const auto open = reinterpret_cast<Open>(dlsym(xlib, "XOpenDisplay"));
  const auto close = reinterpret_cast<Close>(dlsym(xlib, "XCloseDisplay"));
  bool answers = false;
  if (initThreads && open && close) {
    initThreads();  // Xlib's first call, as in the window's own connection
    console::MuteLibraryOutput();
    void* display = open(nullptr);
    console::UnmuteLibraryOutput();
    if (display) close(display);
    answers = display != nullptr;
  }
  dlclose(xlib);
  return answers;
}

}  // namespace views
