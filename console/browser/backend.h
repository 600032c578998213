// The browser view (namespace console::browser): the same Console in a page,
// its canvas as the window. A backend in the X window's place, chosen by the
// browser build's entry.
#pragma once

#include "console/view_seam.h"

namespace console::browser {

const ViewBackend& Backend();

}  // namespace console::browser
