#include <cstdio>
#include <cstring>

#include "adventure/game.h"
#include "console/access/accessible_view.h"
#include "console/window/backend.h"

namespace {

// --help and --version answer at once, so that help2man and bug reports work;
// every other argument is ignored, as the game takes nothing else.
bool AnsweredHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "Usage: morrowvane\n"
          "A short, timed text adventure in a window of its own. Type commands such as\n"
          "NORTH, HELP or QUIT and press Enter; Break ends the game at once.\n"
          "Options: --help prints this text, --version the version; nothing else is read.\n");
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("morrowvane %s\n", MORROWVANE_VERSION);
      return true;
    }
  }
  return false;
}

}  // namespace

// The game's screen is also given to the player's screen reader, where one
// listens.
int main(int argc, char** argv) {
  if (AnsweredHelpOrVersion(argc, argv)) return 0;
  console::ConnectAccessibleView(console::xwindow::ShownXWindow);
  return console::RunConsole(argv[0], console::xwindow::Backend(), RunGame);
}
