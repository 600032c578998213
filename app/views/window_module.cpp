// The window module's one entry: the window view, its watch and its icon.
#include "app/icon/window_icon.h"
#include "app/views/module_file.h"
#include "app/views/view_modules.h"
#include "console/window/backend.h"

// This build's stamp, which the program reads from the file before it loads it.
[[maybe_unused]] static const char ModuleStamp[] __attribute__((used, section(MORROWVANE_STAMP_SECTION))) =
    MORROWVANE_MODULE_STAMP;

extern "C" __attribute__((visibility("default"))) const views::WindowModule*
MorrowvaneWindowModule() {
  static const views::WindowModule module{&console::window::Backend(), &console::window::Watch(),
                                          icon::GiveWindowTheIcon};
  return &module;
}
