// How the window layer ends when X, GLX, freeglut or the system fails: one line
// of our own on stderr and exit code 1, at once. Exit's destructors are skipped:
// they would wait on the game thread's condition variable and hang.
#pragma once

namespace console {

// Prints the line (printf format, no line end), flushes, and _exit(1)s.
[[noreturn]] void FailNow(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Before any Xlib call: Xlib's error and IO-error handlers, freeglut's error
// and warning handlers.
void InstallFailureHandlers();

// While freeglut and libGL start: their own messages (libGL prints a line of
// its own before freeglut's error) go nowhere; FailNow still reaches stderr.
void MuteLibraryOutput();
void UnmuteLibraryOutput();

// The Console's window. Another client may destroy it; an X error about it is
// then the trace of that, not a failure.
void NoteOurWindow(unsigned long window);

// Our window was destroyed from outside: a stop, as the close box is.
void OurWindowDestroyed();
bool OurWindowGone();

}  // namespace console
