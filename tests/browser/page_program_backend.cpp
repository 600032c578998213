#include "console/browser/backend.h"
#include "program_backend.h"

const console::ViewBackend& ProgramBackend() { return console::browser::Backend(); }

// The page names its icon file itself.
void GiveProgramItsIcon() {}
