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

// Called when the bridge starts listening (its first event listener comes)
// and when it adds or removes its key listener; set before the bridge starts.
struct ListeningNotes {
  void (*listeningBegan)() = nullptr;
  void (*keysListened)(bool listened) = nullptr;
};
void SetListeningNotes(const ListeningNotes& notes);

// Whether any client listens for events now (through the bridge).
bool Listened();
// A newer frame: the text is marked stale, and read when a client asks for
// it. No text event is raised: what is spoken is told (Tell), not read off
// the screen's changes.
void ShowNewerFrame();

// Speaks news through the screen reader: a change of the terminal's
// description, which a screen reader speaks when it comes on the focused
// object, cutting what it was saying. Asked for at any other time (a screen
// reader that comes to the window, or starts, reads the focused object's
// description with it), the description is rest: the screen as it stands,
// told whole. The terminal's text stays the screen, for review.
void Tell(const std::string& news, const std::string& rest);

// The window got or lost the X focus: the terminal is focused, the frame
// active, while it has it.
void ShowFocus(bool focused);
// Tells the present focus again, as on a change: for a listener that has
// only now begun to listen.
void AnnounceFocus();

// Hands a key to the key listeners the bridge added, in turn; whether one
// took it (the registry's clients, a screen reader's own command).
bool TellKeyListeners(const HeardKey& key);

}  // namespace console::access
