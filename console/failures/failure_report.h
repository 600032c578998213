// How the program ends when the system or the window system fails: one line
// of our own on stderr, "morrowvane: ...", and exit code 1, at once. Exit's
// destructors are skipped: they would wait on the game thread's condition
// variable and hang.
#pragma once

namespace console {

// Prints the line (printf format, no line end), flushes, and _exit(1)s.
// Any thread, a watchdog's too.
[[noreturn]] void FailNow(const char* format, ...) __attribute__((format(printf, 1, 2)));

// First of all: descriptors 0 to 2 held (by /dev/null if closed), SIGPIPE
// ignored (a closed stderr still gives exit 1), running out of memory a failure.
void HoldStandardDescriptors();

// Run by FailNow before its line, on the failing thread: a view that has
// changed the terminal's modes gives them back. It must not allocate, lock
// or call a library that is not thread-safe. nullptr for none.
void SetFailureCleanup(void (*cleanup)());
// The same give-back, for an end that cannot wait for the view's own (the
// stop watchdog's). Any thread.
void RunFailureCleanup();

// A line of our own on stderr (the real one while muted), prefix included.
void PrintLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While the window system's libraries start: their own messages go nowhere;
// FailNow and PrintLine still reach stderr.
void MuteLibraryOutput();
void UnmuteLibraryOutput();

}  // namespace console
