// A compile check, not a test: X's Display type and the Console's Display
// operation, both seen in one file, compile only while the Console keeps its
// operations in its namespace. It has nothing to run.
#include <X11/Xlib.h>

#include "console/console.h"

namespace {

[[maybe_unused]] int ConnectionOf(::Display* display) { return XConnectionNumber(display); }

[[maybe_unused]] constexpr void (*ShowFrame)() = &console::Display;

}  // namespace
