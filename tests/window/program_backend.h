// The view a test program runs on: the X window in the desktop build, the
// page in the browser build (each links its own definition).
#pragma once

#include "console/program/start.h"

const console::ViewBackend& ProgramBackend();

// The program's icon where its view shows one of its own (the window's).
void GiveProgramItsIcon();
