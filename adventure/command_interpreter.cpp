/*
 * Takes one line typed against the clock, strips it down and looks it up in a table that pairs
 * texts with a condition and an action. The line travels through the global CommandLine, rewritten
 * in place by each step. Conditions read the game state, so some commands work only in certain
 * places. Some actions end the program and never come back here.
 */
#include "adventure/command_interpreter.h"

#include <string_view>
#include <vector>

#include "adventure/byte_text.h"
#include "adventure/console_steps.h"
#include "adventure/game_state.h"
#include "adventure/message_screens.h"
#include "adventure/moves.h"
#include "adventure/place_actions.h"
#include "adventure/timed_command.h"

namespace {

// Fills the condition of groups accepted everywhere, so the lookup can call it without testing for
// null.
bool Always() { return true; }

// Ends the program at once; the last turn screen stays above the end prompt.
[[noreturn]] void Quit() { EndProgram(); }

// Whole normalised lines, tested in this order; the texts of different
// groups never coincide, so at most one group matches.
struct CommandGroup {
  std::vector<std::string_view> texts;
  bool (*condition)();
  void (*action)();
};

const CommandGroup Vocabulary[] = {
    {{"END", "QUIT", "EXIT", "Q"}, Always, Quit},
    {{"HELP", "H"}, Always, ShowHelp},
    {{"INVENTORY", "INV", "ITEMS", "I"}, Always, ShowInventory},
    {{"GO NORTH", "NORTH", "N"}, Always, MoveNorth},
    {{"GO EAST", "EAST", "E"}, Always, MoveEast},
    {{"GO SOUTH", "SOUTH", "S"}, Always, MoveSouth},
    {{"GO WEST", "WEST", "W"}, Always, MoveWest},
    {{"USE FLASHLIGHT"}, Always, UseFlashlight},
    {{"EXAMINE MONSTER"}, InMonsterClearing, ExamineMonster},
    {{"EXAMINE FLASHLIGHT"}, CarriesFlashlight, ExamineFlashlight},
    {{"BEAT MONSTER TO DEATH"}, InMonsterClearing, BeatMonsterToDeath},
    {{"RETURN TO BOAT"}, OnShore, ReturnToBoat},
    {{"ROW HOME"}, OnShore, RowHome},
    {{"GO HOME"}, Always, GoHome},
};

}  // namespace

void HandleCommand() {
  STEP(PrintText("> ", NoLineEnd));
  STEP(CommandLine = ReadTimedCommand());
  STEP(CommandLine = UpperCase(CommandLine));
  // For a line of spaces only, the search gives npos, which plus 1 wraps to 0, so everything is
  // erased.
  STEP(CommandLine = WithoutTrailingSpaces(CommandLine));
  // Inner spaces stay: "  GO NORTH" now matches, "GO  NORTH" with two spaces does not.
  STEP(CommandLine = WithoutLeadingSpaces(CommandLine));

  // The condition is asked only after a text matches: ROW HOME in place 3 matches, fails OnShore
  // and falls through with no effect.
  for (const CommandGroup& group : Vocabulary)
    for (std::string_view text : group.texts)
      if (COND(CommandLine == text) && COND(group.condition())) {
        group.action();
        return;
      }
}
