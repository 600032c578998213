// The accessible view's module: its one entry connects it to the window.
#include "app/views/view_modules.h"
#include "console/access/accessible_view.h"

extern "C" __attribute__((visibility("default"))) void MorrowvaneConnectAccessibleView(
    const console::WindowWatch& window) {
  console::access::ConnectAccessibleView(window);
}
