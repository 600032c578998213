// The words shared between the Console's threads: the stop request, the pause,
// the pending error, and the event flag that makes a quiet step boundary one test.
#pragma once

namespace console {

// The stop request: set by the close box, a destroyed window, a stop signal,
// Break or the game's end; never cleared. Any thread; wakes every Console
// wait and the view's loop.
void RequestStop();
bool StopRequested();

bool EventPending();  // a stop, a pause or an error waits for the step boundary

// Any thread; wakes every Console wait.
void SetPause(bool paused);
bool Paused();

int PendingError();  // 0 for none
bool ErrorPending();
void ClearError();

// Set when the game thread enters EndProgram, so a run can tell an orderly
// end from a stop that came from outside.
void MarkEndProgramEntered();
bool EndProgramEntered();

// Resets every flag; for tests that run the Console more than once per process.
void ResetFlags();

}  // namespace console
