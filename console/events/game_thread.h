// How the game thread waits and how it ends: the Console's own waits pass a
// step boundary at every wake, and once a stop is requested the thread
// unwinds to its entry from a step boundary or a wait.
#pragma once

#include <functional>

namespace console {

// The game thread's body: runs game until it ends, and then requests the
// stop, however it ended.
void RunGameThread(const std::function<void()>& game);

struct GameThreadEnd {};

// Ends the game thread from inside the Console: throws GameThreadEnd.
[[noreturn]] void EndGameThread();

// The step number that the Console's own boundaries report.
inline constexpr int ConsoleWaitStep = 0;

// Returns once done() holds (done() may only read atomics). A stop ends the
// game thread here; a pause holds the wait until it ends.
void WaitPassingBoundaries(const std::function<bool()>& done);

// What the game thread does as each of those waits starts (nothing by
// default): set by the layer that makes frames, which shows the first frame
// there (console/frames/display.cpp), before the game thread starts.
void SetWaitStart(void (*waitStart)());

}  // namespace console
