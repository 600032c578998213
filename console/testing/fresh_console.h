// The one way back to a fresh Console for tests: everything a run can leave
// behind (flags, key stores, pacer, display mode, frame pool, pages) as
// start-up finds it. Headless does it itself; tests that use the real time
// source and threads, or only the screen, call it.
#pragma once

namespace console {

// Only while no other thread is at work in the Console.
void ResetConsoleState();

}  // namespace console
