// The accessible objects: the application, the window as a frame named as
// it is titled, and inside it one terminal that holds the screen as text
// (AtkText) with the window's place on the screen (AtkComponent). Only the
// accessible view's own thread creates or touches them.
#pragma once

#include <atk/atk.h>

#include "console/access/screen_text_model.h"

namespace console::access {

// The window's place on the screen, in root coordinates.
struct WindowBox {
  int x = 0, y = 0, width = ScreenWidth, height = ScreenHeight;
};
using WindowBoxSource = WindowBox (*)();
using ScreenCellsSource = const ScreenCells& (*)();

// Creates the three objects and makes the application ATK's root; boxOf
// answers extents, screenOf reads the newest frame when the text is stale.
void CreateAccessibleTree(const char* title, WindowBoxSource boxOf, ScreenCellsSource screenOf);
void DestroyAccessibleTree();

// Whether any client listens for events now (through the bridge).
bool Listened();
// A newer frame, not read while nobody listens: read when asked for.
void NoteScreenChanged();
// A newer screen: updates the text and raises text and caret events.
void ShowScreen(const ScreenCells& screen);

// The window got or lost the X focus: the terminal is focused, the frame
// active, while it has it.
void ShowFocus(bool focused);

}  // namespace console::access
