// One turn's command: prompt, read, normalise, match and carry out.
#pragma once

// Prints the prompt, reads a line into CommandLine, normalises it and runs
// the first vocabulary group that matches; a line that matches none ends the
// turn with nothing changed.
void HandleCommand();
