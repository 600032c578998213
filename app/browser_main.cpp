// The game in a browser page: the same game and Console, the canvas as its
// window. The page's script starts it once the module is loaded, with the
// time limit its setting chose as --minutes N.
#include <cstdlib>
#include <cstring>

#include "adventure/game.h"
#include "console/browser/backend.h"
#include "console/console.h"

int main(int argc, char** argv) {
  // The page offers only limits the Console takes; anything else keeps ten.
  if (argc == 3 && std::strcmp(argv[1], "--minutes") == 0)
    console::ChooseTimeLimit(std::atoi(argv[2]));
  return console::RunConsole(argv[0], console::browser::Backend(), RunGame);
}
