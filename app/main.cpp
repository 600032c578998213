#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "adventure/game.h"
#include "app/views/view_modules.h"
#include "console/console.h"
#include "console/failures/failure_report.h"
#include "console/terminal/backend.h"
#include "console/terminal/line_mode.h"

namespace {

bool HasArgument(int argc, char** argv, const char* argument) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], argument) == 0) return true;
  return false;
}

// The answer written, or exit code 1 with one line, as GNU tools do when
// stdout cannot take it (a full disk, /dev/full).
int Answered() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  console::PrintLine("cannot write to stdout: %s", std::strerror(errno));
  return 1;
}

// --help and --version answer at once, so that help2man and bug reports work.
bool AnsweredHelpOrVersion(int argc, char** argv) {
  if (HasArgument(argc, argv, "--help")) {
    std::printf(
        "Usage: morrowvane\n"
        "       morrowvane --terminal\n"
        "       morrowvane --lines\n"
        "       morrowvane [--terminal | --lines] --minutes N\n"
        "A short, timed text adventure in a window of its own. Type commands such as\n"
        "NORTH, HELP or QUIT and press Enter; Break ends the game at once.\n"
        "Options: --terminal plays it in the terminal it was started from (80x30 or\n"
        "more), as it does on its own when no X display can be reached and stdin and\n"
        "stdout are a terminal; there Ctrl+C is Break. --lines plays it in the\n"
        "terminal as plain lines, for a screen reader or a braille display: each\n"
        "screen told once, the time left on F2 and at each whole minute.\n"
        "--minutes N gives N minutes instead of ten (10 to 999), for a player who\n"
        "listens. --help prints this text, --version the version; nothing else is\n"
        "read.\n");
    return true;
  }
  if (HasArgument(argc, argv, "--version")) {
    std::printf("morrowvane %s\n", MORROWVANE_VERSION);
    return true;
  }
  return false;
}

// --minutes N or --minutes=N: the time limit chosen, or one line and false
// for a value that is none (the game does not start then).
bool ChoseTimeLimit(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* value = nullptr;
    if (std::strcmp(argv[i], "--minutes") == 0)
      value = i + 1 < argc ? argv[++i] : "";
    else if (std::strncmp(argv[i], "--minutes=", 10) == 0)
      value = argv[i] + 10;
    else
      continue;
    char* end = nullptr;
    errno = 0;
    const long minutes = std::strtol(value, &end, 10);
    const bool number = *value >= '0' && *value <= '9' && *end == '\0' && errno == 0;
    if (!number || minutes > console::LongestTimeLimit ||
        !console::ChooseTimeLimit(static_cast<int>(minutes))) {
      console::PrintLine("--minutes takes a whole number of minutes from %d to %d, not \"%s\"",
                         console::DefaultTimeLimit, console::LongestTimeLimit, value);
      return false;
    }
  }
  return true;
}

// The window wherever an X display answers; the terminal when asked for, or
// when there is no display but a terminal to play in.
bool InTerminal(int argc, char** argv) {
  if (HasArgument(argc, argv, "--terminal")) return true;
  return console::terminal::StartedInTerminal() && !views::DisplayAnswers();
}

}  // namespace

// Every other argument is ignored. The window's screen is also given to the
// player's screen reader, where one listens; a terminal is read by the
// player's own.
int main(int argc, char** argv) {
  if (AnsweredHelpOrVersion(argc, argv)) return Answered();
  if (!ChoseTimeLimit(argc, argv)) return 1;  // as a failure: one line, exit code 1
  if (HasArgument(argc, argv, "--lines"))
    return console::RunConsole(argv[0], console::terminal::LinesBackend(), RunGame);
  if (InTerminal(argc, argv))
    return console::RunConsole(argv[0], console::terminal::Backend(), RunGame);
  const views::WindowModule& window = views::LoadWindowModule();
  window.giveIcon();
  if (const views::ConnectAccessible connect = views::LoadAccessModuleIfBusNamed())
    connect(*window.watch);
  return console::RunConsole(argv[0], *window.backend, RunGame);
}
