#include "app/views/view_modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "console/access/accessibility_bus.h"

namespace views {
namespace {

// Beside the program in a build tree; in lib/games/morrowvane beside its
// folder once installed (/usr/games and /usr/lib/games/morrowvane,
// ~/.local/bin and ~/.local/lib/games/morrowvane).
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string program(path, size_t(length));
  return program.substr(0, program.rfind('/'));
}

void* OpenModule(const char* name, std::string* error) {
  const std::string folder = ProgramFolder();
  for (const std::string& path :
       {folder + "/" + name, folder + "/../lib/games/morrowvane/" + name}) {
    if (access(path.c_str(), F_OK) != 0) continue;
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
