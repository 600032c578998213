// Whether an AT-SPI bus can be reached, asked without a word on stderr and
// without starting a session bus of its own.
#pragma once

namespace console::access {

// From the environment alone: false when no session bus (and no AT-SPI bus
// address) is set, or the bridge is turned off (NO_AT_BRIDGE=1).
bool AccessibilityBusMayExist();

// Asks the session bus for the AT-SPI bus's address (which starts its
// launcher, as any toolkit's bridge does). Blocks up to a few seconds.
bool AccessibilityBusReachable();

// On the view's thread, before a key goes to the bridge's listener: whether
// the bridge's connection to the AT-SPI bus still stands. Once it has gone,
// no key is worth a round trip that cannot be answered.
bool AccessibilityBusConnected();

}  // namespace console::access
