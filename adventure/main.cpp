#include "adventure/game.h"
#include "console/start.h"

// The program takes nothing from its command line.
int main(int, char** argv) { return console::RunConsole(argv[0], RunGame); }
