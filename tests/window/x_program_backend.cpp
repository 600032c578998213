/*
 * Forwards the program's backend and icon hooks to the window code, adding no state.
 */
#include "app/icon/window_icon.h"
#include "console/window/backend.h"
#include "program_backend.h"

const console::ViewBackend& ProgramBackend() { return console::window::Backend(); }

void GiveProgramItsIcon() { icon::GiveWindowTheIcon(); }
