// How the window layer ends when X, GLX, freeglut or the system fails: one line
// of our own on stderr and exit code 1, at once. Exit's destructors are skipped:
// they would wait on the game thread's condition variable and hang.
#pragma once

namespace console {

// Prints the line (printf format, no line end), flushes, and _exit(1)s.
[[noreturn]] void FailNow(const char* format, ...) __attribute__((format(printf, 1, 2)));

// First of all: descriptors 0 to 2 held (by /dev/null if closed), SIGPIPE
// ignored (a closed stderr still gives exit 1), running out of memory a failure.
void HoldStandardDescriptors();

// A line of our own on stderr (the real one while muted), prefix included.
void PrintLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Before any Xlib call: Xlib's error and IO-error handlers, freeglut's error
// and warning handlers.
void InstallFailureHandlers();

// While freeglut and libGL start: their own messages (libGL prints a line of
// its own before freeglut's error) go nowhere; FailNow still reaches stderr.
void MuteLibraryOutput();
void UnmuteLibraryOutput();

// Around freeglut's creation of the window, whose id is known only after:
// an X error meanwhile about a window that is gone means another client
// destroyed ours, the close box (exit 0). Another client may destroy the
// window later too; an X error about it is then the trace of that.
void BeginWindowCreation();
void EndWindowCreation(unsigned long window);

// Our window was destroyed from outside: a stop, as the close box is.
void OurWindowDestroyed();
bool OurWindowGone();

}  // namespace console
