// EndProgram: the end prompt on row 30, a wait for one fresh key, the stop.
#include <thread>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/events/game_thread.h"
#include "console/frames/display.h"
#include "console/frames/shown_page.h"
#include "console/keys/key_stores.h"
#include "console/screen/page.h"
#include "console/screen/screen_print.h"

namespace console {
namespace {

constexpr int PromptRow = Rows;  // the last row

// Keys typed before the prompt appeared must not end it.
void DrainKeyboardBuffer() {
  while (keyboardBuffer.Take()) std::this_thread::yield();
}

}  // namespace

void EndProgram() {
  MarkEndProgramEntered();
  // The shown page is already the page written to: the game has only page 0.
  SetPrintRegion(PromptRow, PromptRow);
  Locate(PromptRow, 1);
  PrintText("", LineEnd);  // on the one-row region: clears row 30, cursor (30, 1)
  PrintText("Press any key to continue", NoLineEnd);
  DrainKeyboardBuffer();
  SetAutomaticDisplay();
  WaitPassingBoundaries([] { return !keyboardBuffer.Empty(); });
  keyboardBuffer.Take();
  RequestStop();
  EndGameThread();
}

}  // namespace console
