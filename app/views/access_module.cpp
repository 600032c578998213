// The accessible view's module: its one entry connects it to the window.
#include "app/views/module_file.h"
#include "app/views/view_modules.h"
#include "console/access/accessible_view.h"

// This build's stamp, which the program reads from the file before it loads it.
[[maybe_unused]] static const char ModuleStamp[] __attribute__((used, section(MORROWVANE_STAMP_SECTION))) =
    MORROWVANE_MODULE_STAMP;

extern "C" __attribute__((visibility("default"))) void MorrowvaneConnectAccessibleView(
    const console::WindowWatch& window) {
  console::access::ConnectAccessibleView(window);
}
