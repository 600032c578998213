// The view a test program runs on: the X window in the desktop build, the
// page in the browser build (each links its own definition).
#pragma once

#include "console/program/start.h"

const console::WindowBackend& ProgramBackend();
