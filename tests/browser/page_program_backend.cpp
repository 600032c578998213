#include "console/browser/backend.h"
#include "program_backend.h"

const console::WindowBackend& ProgramBackend() { return console::browser::Backend(); }
