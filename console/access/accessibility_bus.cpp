#include "console/access/accessibility_bus.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace console::access {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return value && *value;
}

// Bounds the wait for the GetAddress reply alone, not the connecting or registering before it.
constexpr int AddressTimeoutMs = 5000;

}  // namespace

bool AccessibilityBusReachable() {
  if (IsSet("AT_SPI_BUS_ADDRESS")) return true;
  DBusError error;
  dbus_error_init(&error);
  // A private connection, so libdbus neither keeps it nor ends the process
  // when the bus goes away.
  DBusConnection* session =
      dbus_connection_open_private(std::getenv("DBUS_SESSION_BUS_ADDRESS"), &error);
  bool reachable = false;
  if (session && dbus_bus_register(session, &error)) {
    dbus_connection_set_exit_on_disconnect(session, FALSE);
    DBusMessage* call =
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    DBusMessage* reply =
        call ? dbus_connection_send_with_reply_and_block(session, call, AddressTimeoutMs, &error)
             : nullptr;
    const char* address = nullptr;
    if (reply &&
        dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID))
      reachable = address && *address;
    // The address points into the reply, so it is tested before this release.
    if (reply) dbus_message_unref(reply);
    if (call) dbus_message_unref(call);
  }
  if (session) {
    // libdbus requires a private connection to be closed before its last reference goes.
    dbus_connection_close(session);
    dbus_connection_unref(session);
  }
  dbus_error_free(&error);
  return reachable;
}

// The bridge moves libatspi's connection to each main context it runs (its
// key listener does so around every round trip to the registry), and
// libatspi hands over the AT-SPI bus as it finds it again at that moment:
// none once the bus has gone and the session bus cannot name another. Given
// none, libdbus would end the process, whatever a check before the call
// said, since the bus can go while that very call waits for its answer.
// Defined here it is the one libatspi calls; a connection that is not there
// has nothing to set up.
extern "C" __attribute__((visibility("default"))) void atspi_dbus_connection_setup_with_g_main(
    DBusConnection* connection, GMainContext* context) {
  using Setup = void (*)(DBusConnection*, GMainContext*);
  static const Setup setup =
      reinterpret_cast<Setup>(dlsym(RTLD_NEXT, "atspi_dbus_connection_setup_with_g_main"));
  if (connection && setup) setup(connection, context);
}

bool AccessibilityBusConnected() {
  // The connection the bridge took, held: asked for again once it is lost,
  // libatspi would look for the bus anew through the session bus, for no use.
  static DBusConnection* const bus = [] {
    DBusConnection* first = atspi_get_a11y_bus();
    return first ? dbus_connection_ref(first) : nullptr;
  }();
  return bus && dbus_connection_get_is_connected(bus);
}

}  // namespace console::access
