// A Console program on the terminal view: "dialog" provokes error 5 at
// step 7 and error 9 at step 9, and shows how far it got after each Yes;
// "fail" fails as the system would (one line, exit 1) at the first key;
// "keys" shows each code the key queue gets; "colours" draws every
// foreground on every background. A second argument "lines" runs it in
// the line mode instead of the full screen.
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/terminal/backend.h"
#include "console/terminal/line_mode.h"
#include "console/view_seam.h"

using namespace console;

namespace {

void Start() {
  SetScreenMode();
  StepBoundary(1);
  SetColor(7, 0);
  StepBoundary(2);
  PrintText("BEFORE", LineEnd);
  StepBoundary(3);
}

void WaitForever() {
  for (;;) {
    WaitKey();
    StepBoundary(11);
  }
}

void ProvokeErrors() {
  Start();
  Locate(0, 1);
  StepBoundary(7);
  PrintText("AFTER", LineEnd);
  StepBoundary(8);
  RaiseError(9);
  StepBoundary(9);
  PrintText("AFTER SECOND", LineEnd);
  StepBoundary(10);
  WaitForever();
}

void FailAtFirstKey() {
  Start();
  WaitKey();
  FailNow("a failure for the test");
}

// Row 2 on: the codes in the order the key queue gives them.
void ShowKeyCodes() {
  Start();
  for (;;) {
    LimitRate(60);
    StepBoundary(4);
    if (const int32_t code = KeyHit()) PrintText(std::to_string(code) + " ", NoLineEnd);
    StepBoundary(5);
  }
}

// Row b + 1 holds background b; in its column f + 1 the letter X in
// foreground f, or a space where f is b.
void DrawColours() {
  SetScreenMode();
  StepBoundary(1);
  for (int background = 0; background < 16; ++background) {
    Locate(background + 1, 1);
    for (int foreground = 0; foreground < 16; ++foreground) {
      SetColor(foreground, background);
      PrintText(foreground == background ? " " : "X", NoLineEnd);
    }
    StepBoundary(2);
  }
  SetColor(7, 0);
  Locate(18, 1);
  PrintText("DRAWN", NoLineEnd);
  StepBoundary(3);
  WaitForever();
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "dialog";
  void (*program)() = ProvokeErrors;
  if (std::strcmp(mode, "fail") == 0) program = FailAtFirstKey;
  if (std::strcmp(mode, "keys") == 0) program = ShowKeyCodes;
  if (std::strcmp(mode, "colours") == 0) program = DrawColours;
  const bool lines = argc > 2 && std::strcmp(argv[2], "lines") == 0;
  return RunConsole(argv[0], lines ? terminal::LinesBackend() : terminal::Backend(), program);
}
