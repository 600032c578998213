#include "adventure/game.h"
#include "console/access/accessible_view.h"
#include "console/window_seam.h"

// The program takes nothing from its command line. Its screen is also given
// to the player's screen reader, where one listens.
int main(int, char** argv) {
  console::ConnectAccessibleView();
  return console::RunConsole(argv[0], RunGame);
}
