// The Console's own waits on the game thread: they block until woken, and
// pass a step boundary at every wake so a stop or a pause takes effect.
#pragma once

#include <functional>

namespace console {

// The step number that the Console's own boundaries report.
inline constexpr int ConsoleWaitStep = 0;

// Returns once done() holds (done() may only read atomics). A stop ends the
// game thread here; a pause holds the wait until it ends.
void WaitPassingBoundaries(const std::function<bool()>& done);

}  // namespace console
