#include "console/window/backend.h"
#include "program_backend.h"

const console::WindowBackend& ProgramBackend() { return console::xwindow::Backend(); }
