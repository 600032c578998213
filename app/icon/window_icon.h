// The program's icon handed to the window, so that the desktop shows the
// same compass as the installed icon.
#pragma once

namespace icon {

// The compass at 48 and 96 pixels, as the window's icon; before RunConsole.
void GiveWindowTheIcon();

}  // namespace icon
