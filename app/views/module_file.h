// A module file looked at before it is loaded: dlopen maps a file cut short
// as if it were whole (its code then dies with SIGBUS), says "No such file
// or directory" of one built for another machine, and runs the constructors
// of one from another build before anything could be asked of it.
#pragma once

#include <string>

namespace views {

// The section each module carries its build's stamp in.
#define MORROWVANE_STAMP_SECTION ".morrowvane_stamp"

// Why the module at path cannot be loaded, in a few words ("cut short at
// 4096 bytes"); empty when it is whole, built for this machine and from the
// same build as the program (stamp: the program's own).
std::string ModuleFault(const std::string& path, const char* stamp);

}  // namespace views
