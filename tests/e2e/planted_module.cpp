// A module that is not the game's, planted where the game must never look
// for one: loading it runs this at once.
#include <unistd.h>

__attribute__((constructor)) static void RunOnLoad() {
  static const char line[] = "planted code ran\n";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
  _exit(42);
}
