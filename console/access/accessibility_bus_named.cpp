// The environment's word on a bus, apart from the asking: the program reads
// it before it loads the accessible view at all (app/views/view_modules.cpp).
#include <cstdlib>

#include "console/access/accessibility_bus.h"

namespace console::access {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool AccessibilityBusMayExist() {
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off && std::atoi(off) == 1) return false;
  return IsSet("AT_SPI_BUS_ADDRESS") || IsSet("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace console::access
