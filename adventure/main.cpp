#include "adventure/game.h"
#include "console/window_seam.h"

// The program takes nothing from its command line.
int main(int, char** argv) { return console::RunConsole(argv[0], RunGame); }
