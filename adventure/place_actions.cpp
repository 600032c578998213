/*
 * Carries out the commands about the flashlight, the monster and the boat, and supplies the tests
 * that guard them. The actions check nothing themselves, so a caller must ask the matching
 * condition first, as the command table does. Some show a text and return to the turn; the others
 * hand over to an ending that ends the program.
 */
#include "adventure/place_actions.h"

#include "adventure/console_steps.h"
#include "adventure/endings.h"
#include "adventure/game_state.h"
#include "adventure/message_screens.h"
#include "adventure/places.h"

namespace {

constexpr std::string_view FlashlightOnLines[] = {"It's on!"};

constexpr std::string_view MonsterLines[] = {
    "It stands at about five feet tall. It's skin is wrinkled and green.",
    "A strange gree fungus, is slowly consuming it's flesh. It's eye's are",
    "a bright yellow. As if they were like suns in a far away galaxy."};

constexpr std::string_view FlashlightLines[] = {
    "An old flashlight crafted a few decades ago. Has some weight to it", "though."};

constexpr std::string_view InBoatLines[] = {"You are sitting in the boat."};

}  // namespace

// Exact comparison works on this float because it holds whole numbers only.
bool InMonsterClearing() { return CurrentRoom == MonsterClearing; }
bool OnShore() { return CurrentRoom == Shore; }
bool CarriesFlashlight() { return HasFlashlight == 1; }

// No action changes the game state: the same command in the same place
// always has the same effect.
void UseFlashlight() { ShowMessageScreen(FlashlightOnLines); }
void ExamineMonster() { ShowMessageScreen(MonsterLines); }
void ExamineFlashlight() { ShowMessageScreen(FlashlightLines); }
void ReturnToBoat() { ShowMessageScreen(InBoatLines); }

void BeatMonsterToDeath() {
  // Clears in the colours of play; the ending then sets green on black and clears again.
  STEP(ClearScreen());
  MonsterSlainEnding();
}

void RowHome() {
  STEP(ClearScreen());
  RowHomeEnding();
}

// Accepted in every place, the shore included: there GO HOME still gets the player devoured, while
// ROW HOME escapes.
void GoHome() {
  STEP(ClearScreen());
  DevouredEnding();
}
