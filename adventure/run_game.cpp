#include "adventure/game.h"

#include "adventure/command_interpreter.h"
#include "adventure/console_steps.h"
#include "adventure/game_state.h"
#include "adventure/key_waits.h"
#include "adventure/places.h"
#include "adventure/turn_screen.h"

namespace {

// In the order of the places.
void FillPlaceExits() {
  for (int place = 1; place <= PlaceCount; ++place) STEP(RoomExits[place] = PlaceAt(place).exits);
}

// Rows 1, 2 and 11 stay empty; no prompt is shown.
void PrintIntroduction() {
  STEP(PrintText("", LineEnd));
  STEP(PrintText("", LineEnd));
  // clang-format off
  STEP(PrintText("It was a nice and sunny day. Upon the shores of which you had wished to", LineEnd));
  STEP(PrintText("venture forth into the icy water of the Atlantic. Off in the distance, you", LineEnd));
  STEP(PrintText("see a small island. You recall the times you and your friends thought it", LineEnd));
  STEP(PrintText("was haunted by those slaughtered by the hands of a beast. Now, you will", LineEnd));
  STEP(PrintText("find just what lurks in the shadows of the island. You arrive and find that", LineEnd));
  STEP(PrintText("you are truly alone. The vessel you have taken drifts away back to the", LineEnd));
  STEP(PrintText("mainland. As if someone or something no longer wanted to inhabit said", LineEnd));
  STEP(PrintText("cursed land.", LineEnd));
  STEP(PrintText("", LineEnd));
  // clang-format on
}

}  // namespace

void RunGame() {
  STEP(CurrentRoom = 1);
  STEP(HasFlashlight = 1);
  STEP(SetScreenMode());
  STEP(SetColor(LightGrey, Black));  // in force on every turn; only the endings change it
  STEP(ClearScreen());
  STEP(TimeLimitMinutes = static_cast<float>(ChosenTimeLimit()));  // ten, unless more was asked for
  STEP(TimeLimitExtraSeconds = 0);
  STEP(TimeLimitSeconds = TimeLimitMinutes * 60 + TimeLimitExtraSeconds);
  FillPlaceExits();
  PrintIntroduction();
  AwaitKey();
  // The limit starts only now, so the introduction costs no time; counted on
  // the run clock, which does not fall back to 0 at midnight.
  STEP(Deadline = RunClockSeconds() + static_cast<double>(TimeLimitSeconds));

  for (;;) {
    DrawTurnScreen();
    DescribePlace();
    HandleCommand();
  }
}
