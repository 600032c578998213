// The single point where translated key events enter the Console. The window
// calls it on its thread; headless tests call it from their script.
#pragma once

#include <cstdint>

#include "console/window_seam.h"  // KeyEvent, TakeKeyEvent

namespace console {

// Presses that got past the Console's own keys, counted from start-up; a
// change tells WaitKey that a key was pressed.
uint64_t KeyPressCount();

}  // namespace console
