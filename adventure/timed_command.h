// The command line, read against the clock.
#pragma once

#include <string>

// Reads one command line at the cursor while the time left counts down on
// row 2. Returns the typed line in capitals, spaces as typed, at Enter; when
// the time runs out it shows TimeOutEnding instead and never returns.
std::string ReadTimedCommand();
