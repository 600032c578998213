// The game in a browser page: the same game and Console, the canvas as its
// window. The page's script starts it once the module is loaded.
#include "adventure/game.h"
#include "console/browser/backend.h"

int main(int, char** argv) { return console::RunConsole(argv[0], console::browser::Backend(), RunGame); }
