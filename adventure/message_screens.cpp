/*
 * Fills the cleared screen with lines of text and holds it until a key is pressed, then returns so
 * that the turn can end. Both waits use the game's shared keyboard buffer, which is drained before
 * AwaitKey; a leftover key would otherwise close the screen at once.
 */
#include "adventure/message_screens.h"

#include <vector>

#include "adventure/console_steps.h"
#include "adventure/game_state.h"
#include "adventure/key_waits.h"

namespace {

constexpr std::string_view HelpLines[] = {
    "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...",
    "",
    "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION",
    "EXAMINE (OBJECT)             - EXAMINE AN OBJECT",
    "USE (OBJECT)                 - USE AN OBJECT",
    "TAKE (OBJECT)                - TAKE OR MOVE AN OBJECT",
    "INVENTORY                    - VIEW YOUR INVENTORY",
    "DRINK                        - DRINK BEER",
    "UNLOCK                       - UNLOCK DOOR",
    "HELP                         - VIEW THIS SCREEN",
    "END                          - END GAME",
    "",
    "PRESS ANY KEY..."};

void PrintLines(ScreenLines lines) {
  // Each line is a step of its own, so Break or a closed window can take effect between lines.
  for (std::string_view line : lines) STEP(PrintText(line, LineEnd));
}

}  // namespace

void ShowMessageScreen(ScreenLines lines) {
  STEP(ClearScreen());
  PrintLines(lines);
  // Drained after printing, so keys pressed while the lines were being drawn are discarded too.
  DrainKeys();
  AwaitKey();
}

// The key press that ends WaitKey has put its own entry in the keyboard
// buffer by then, and DrainKeys removes it: a second press is needed.
void ShowHelp() {
  STEP(ClearScreen());
  PrintLines(HelpLines);
  STEP(WaitKey());
  DrainKeys();
  AwaitKey();
}

void ShowInventory() {
  std::vector<std::string_view> lines = {"INVENTORY...", ""};
  // Five rows with the flashlight, four without.
  if (COND(HasFlashlight == 1)) lines.push_back("An old red flashlight. Bought years ago.");
  lines.insert(lines.end(), {"", "PRESS ANY KEY..."});
  // The span passed here only views the vector, which stays alive until the screen is dismissed.
  ShowMessageScreen(lines);
}
