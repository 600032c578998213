#include "adventure/endings.h"

#include "adventure/console_steps.h"
#include "adventure/key_waits.h"

namespace {

constexpr std::string_view MonsterSlainLines[] = {
    "You tightly grip the flashlight and without making a sound",
    "and swolling all your fear. You beat the monster to death.",
    "Before it could react, the beast has been defeated. You calm",
    "yourself down and make way to the shore to where your boat",
    "rests. Leaving the blood soaked flashlight behind and you",
    "return home. Not mentioning what had happened that fateful",
    "night."};

constexpr std::string_view RowHomeLines[] = {
    "You push the boat out into the lake. As you begin rowing back",
    "you notice the glimmering eye's of the monster that calls the",
    "island home. God only knows what it would have done to you."};

constexpr std::string_view DevouredLines[] = {
    "You run from the dark confines of the island and suddenly, you",
    "notice the beast not far behind. You reach the shoreline and only",
    "to find that the boat is gone. Just then, the monster drags you",
    "back into the darkness. To where it devours your flesh and soul."};

constexpr std::string_view TimeOutLines[] = {
    "The sun begin's to rise as you are rescued by a boat passing by. There",
    "was nothing there. No monster? No animal? Nobody? Just your mind."};

}  // namespace

// The colours stay in force for EndProgram's prompt. The key wait does not
// drain first: after a typed command it normally ends at once, and
// EndProgram then waits for a fresh key below the ending's text.
void ShowEnding(ScreenLines lines) {
  STEP(SetColor(Green, Black));
  STEP(ClearScreen());
  for (std::string_view line : lines) STEP(PrintText(line, LineEnd));
  STEP(PrintText("", LineEnd));
  AwaitKey();
  EndProgram();
}

void MonsterSlainEnding() { ShowEnding(MonsterSlainLines); }
void RowHomeEnding() { ShowEnding(RowHomeLines); }
void DevouredEnding() { ShowEnding(DevouredLines); }

// Unlike ShowEnding it keeps the colours of play, adds no empty line and
// shows the text at once, leaving the key wait to EndProgram.
void TimeOutEnding() {
  STEP(ClearScreen());
  for (std::string_view line : TimeOutLines) STEP(PrintText(line, LineEnd));
  STEP(Display());
  EndProgram();
}
