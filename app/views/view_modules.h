// The window view and the accessible view are loadable modules beside the
// program, as desktop toolkits load their accessibility bridge: a game in a
// terminal, or --version, maps none of their libraries (GL, X, ATK, GLib,
// D-Bus), and the accessible view's are mapped only where a bus is named.
// The modules take the core from the program, which exports it.
#pragma once

#include "console/view_seam.h"

namespace views {

// What the window module gives the program (app/views/window_module.cpp).
struct WindowModule {
  const console::ViewBackend* backend;
  const console::WindowWatch* watch;
  void (*giveIcon)();  // the compass as the window's icon, before RunConsole
};
// What the accessible view's module gives: its ConnectAccessibleView.
using ConnectAccessible = void (*)(const console::WindowWatch& window);

inline constexpr char WindowModuleEntry[] = "MorrowvaneWindowModule";
inline constexpr char AccessModuleEntry[] = "MorrowvaneConnectAccessibleView";

// The window module, loaded; a missing or broken one ends the program with
// one line and exit code 1.
const WindowModule& LoadWindowModule();

// The accessible view's module, loaded where a bus is named in the
// environment; null where none is, or (with one line on stderr) where the
// module cannot be loaded: the window plays on without it.
ConnectAccessible LoadAccessModuleIfBusNamed();

// Whether an X display answers, asked through Xlib loaded for the question
// and unloaded after it; false without DISPLAY, where nothing is loaded. A
// display silent past the window's start-up deadline does not answer, and
// one line on stderr says so (the game then plays in the terminal).
bool DisplayAnswers();

}  // namespace views
