// Display modes and the refresh pass: who makes frames, and when. The
// refresh thread that makes the passes is refresh_loop.h's.
#pragma once

namespace console {

enum class DisplayMode { Automatic, Switching, Manual };
DisplayMode CurrentDisplayMode();

// One pass of the refresh thread's frame step: makes a frame when the display
// is not manual and the shown page changed, then answers a waiting Display.
void RefreshPass();

// A view whose painting is a few writes that never wait (the terminal) can
// paint each new frame on the thread that made it, the game thread or the
// refresh thread: paint is then called right after each new frame, with no
// lock of the core held, instead of waking the view's loop. It must not wait
// for the loop; where it cannot paint now it wakes the loop (WakeLoop) to do
// it. nullptr goes back to waking the loop for every frame.
void SetFramePainter(void (*paint)());

// The game thread, as it starts to wait (SetWaitStart): in automatic
// display, makes the first frame now if none has been made yet.
void MakeFirstFrameIfDue();

// AutoDisplay without its pending-error check: EndProgram puts the display
// back to automatic, so its prompt is shown, whatever the game left pending.
void SetAutomaticDisplay();

// Back to automatic display with no frame seen; for a fresh headless run.
void ResetDisplay();

}  // namespace console
