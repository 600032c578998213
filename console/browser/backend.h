// The browser view (namespace console::browser): the same Console in a page,
// its canvas as the window. A backend in the X window's place, chosen by the
// browser build's entry.
#pragma once

#include "console/program/start.h"

namespace console::browser {

const WindowBackend& Backend();

}  // namespace console::browser
