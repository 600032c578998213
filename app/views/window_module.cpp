// The window module's one entry: the window view, its watch and its icon.
#include "app/icon/window_icon.h"
#include "app/views/view_modules.h"
#include "console/window/backend.h"

extern "C" __attribute__((visibility("default"))) const views::WindowModule*
MorrowvaneWindowModule() {
  static const views::WindowModule module{&console::window::Backend(), &console::window::Watch(),
                                          icon::GiveWindowTheIcon};
  return &module;
}
