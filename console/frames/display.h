// Display modes and the refresh pass: who makes frames, and when.
#pragma once

namespace console {

// The refresh thread's body; returns once a stop is requested.
void RefreshLoop();

enum class DisplayMode { Automatic, Switching, Manual };
DisplayMode CurrentDisplayMode();

// One pass of the refresh thread's frame step: makes a frame when the display
// is not manual and the shown page changed, then answers a waiting Display.
void RefreshPass();

// The game thread, as it starts to wait (SetWaitStart): in automatic
// display, makes the first frame now if none has been made yet.
void MakeFirstFrameIfDue();

// AutoDisplay without its pending-error check: EndProgram puts the display
// back to automatic, so its prompt is shown, whatever the game left pending.
void SetAutomaticDisplay();

// Back to automatic display with no frame seen; for a fresh headless run.
void ResetDisplay();

}  // namespace console
