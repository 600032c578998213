#include "adventure/timed_command.h"

#include <cmath>
#include <cstdint>

#include "adventure/byte_text.h"
#include "adventure/console_steps.h"
#include "adventure/countdown.h"
#include "adventure/endings.h"
#include "adventure/game_state.h"

namespace {

constexpr int PassesPerSecond = 30;

bool IsLetterOrSpace(int32_t code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code == ' ';
}

// Keys pressed before the entry (during the turn screen or a pause) must not
// reach the command line: empty both stores. The loop's test reads the
// keyboard buffer once more whatever the code, so a pass takes up to two entries.
void EmptyKeyStores() {
  int32_t code = 0;
  bool bufferEmpty = false;
  for (;;) {
    STEP(code = KeyHit());
    STEP(ReadKey());
    STEP(bufferEmpty = ReadKey().empty());
    if (COND(code == 0 && bufferEmpty)) return;
  }
}

// Backspace removes the last character; a letter or space is appended and the
// whole line upper-cased. Every other code, releases included, changes nothing.
void EditTypedText(int32_t keyCode, std::string& typedText) {
  if (COND(keyCode == console::KeyBackspace)) {
    if (COND(!typedText.empty())) STEP(typedText.pop_back());
  } else if (COND(IsLetterOrSpace(keyCode))) {
    STEP(typedText += static_cast<char>(keyCode));
    STEP(typedText = UpperCase(typedText));
  }
}

}  // namespace

std::string ReadTimedCommand() {
  int EntryColumn = 0, EntryRow = 0;  // where the echo starts on every pass
  std::string TypedText;              // capitals and spaces only
  int32_t KeyCode = 0;                // the one code taken this pass, 0 for none
  long double Remaining = 0;          // seconds left until Deadline
  float Minutes = 0, Seconds = 0;     // the two numbers of the countdown

  STEP(EntryColumn = CursorColumn());
  STEP(EntryRow = CursorRow());
  STEP(CopyPage(0, 1));
  EmptyKeyStores();

  // Each pass rebuilds the frame from the saved screen and shows it only when
  // finished, so no echo or countdown of an earlier pass survives.
  do {
    STEP(LimitRate(PassesPerSecond));
    STEP(CopyPage(1, 0));
    STEP(Locate(EntryRow, EntryColumn));
    STEP(PrintText(TypedText, LineEnd));
    STEP(KeyCode = KeyHit());
    EditTypedText(KeyCode, TypedText);
    // The run clock does not fall back to 0 at midnight, so the limit ends
    // the game ten minutes after it started whatever the time of day.
    STEP(Remaining = static_cast<long double>(Deadline) - RunClockSeconds());
    STEP(Minutes = static_cast<float>(std::trunc(Remaining / 60)));
    STEP(Seconds = static_cast<float>(Remaining - 60 * static_cast<long double>(Minutes)));
    STEP(Locate(CountdownRow, CountdownColumn));
    STEP(PrintFormatted(CountdownPicture, {Minutes, Seconds}, LineEnd));
    // Before Display: the pass in which time runs out is never shown, and an
    // Enter read in it does not count.
    if (COND(Remaining <= 0)) TimeOutEnding();
    STEP(Display());
  } while (!COND(KeyCode == console::KeyEnter));

  STEP(AutoDisplay());
  return TypedText;
}
