// Shows on screen every code it takes from the key queue ("K code") and every
// keyboard buffer entry ("B bytes"), one a line, with a pass counter on row 30
// that stands still while the game thread is paused. The release of F10
// clears the log and counts the clears on row 1 ("KEYS n").
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "program_backend.h"

using namespace console;

namespace {

std::string Bytes(const std::string& entry) {
  std::string text;
  for (unsigned char byte : entry) text += (text.empty() ? "" : ",") + std::to_string(byte);
  return text;
}

void ShowPass(int pass) {
  const int row = CursorRow(), column = CursorColumn();
  Locate(30, 1);
  PrintText("PASS " + std::to_string(pass), NoLineEnd);
  Locate(row, column);
}

// Keyboard buffer entries of keys before the clear go with the log.
void StartLog(int clears) {
  while (!ReadKey().empty()) StepBoundary(9);
  ClearScreen();
  StepBoundary(3);
  PrintText("KEYS " + std::to_string(clears), LineEnd);
  StepBoundary(4);
}

constexpr int32_t ClearKey = console::KeyF1 + 256 * 9;  // F10

void ShowKeys() {
  SetScreenMode();
  StepBoundary(1);
  SetColor(7, 0);
  StepBoundary(2);
  int clears = 0;
  StartLog(clears);
  for (int pass = 1;; ++pass) {
    for (int32_t code = KeyHit(); code != 0; code = KeyHit()) {
      if (code == -ClearKey) {
        StartLog(++clears);
        continue;
      }
      PrintText("K " + std::to_string(code), LineEnd);
      StepBoundary(5);
    }
    for (std::string entry = ReadKey(); !entry.empty(); entry = ReadKey()) {
      PrintText("B " + Bytes(entry), LineEnd);
      StepBoundary(6);
    }
    ShowPass(pass);
    StepBoundary(7);
    LimitRate(30);
    StepBoundary(8);
  }
}

}  // namespace

int main(int, char** argv) {
  GiveProgramItsIcon();  // the desktop test reads the window's
  return console::RunConsole(argv[0], ProgramBackend(), ShowKeys);
}
