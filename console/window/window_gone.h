// Whether another client destroyed our window: a stop, as the close box is,
// and no goodbye to a window that is gone.
#pragma once

namespace console::window {

// Any thread that learns of it: an X error handler, the key connection.
void OurWindowDestroyed();
bool OurWindowGone();

}  // namespace console::window
