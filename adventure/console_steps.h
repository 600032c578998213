// The Console as the game calls it: its operations under the plain names the
// game uses (they live in namespace console so that a file can see them
// beside X's Display), and the steps. Every step of the game is followed by a
// step boundary, where a closed window, Break, Pause or a pending error takes
// effect. The step number is the source line, which the error dialog shows
// after "Line:".
#pragma once

#include "console/console.h"

using console::LineEnd;
using console::NoLineEnd;

using console::Black;
using console::Green;
using console::LightGrey;
using console::SetScreenMode;
using console::SetColor;
using console::ClearScreen;
using console::Locate;
using console::PrintText;
using console::PrintFormatted;
using console::CursorRow;
using console::CursorColumn;
using console::CopyPage;

using console::KeyHit;
using console::WaitKey;
using console::ReadKey;
using console::WaitForBufferedKey;
using console::LimitRate;
using console::ClockSeconds;
using console::RunClockSeconds;
using console::Display;
using console::AutoDisplay;

using console::StepBoundary;
using console::RaiseError;
using console::EndProgram;
using console::ChosenTimeLimit;

// Runs one step (a Console call or an assignment), then passes the boundary.
#define STEP(...)           \
  do {                      \
    __VA_ARGS__;            \
    StepBoundary(__LINE__); \
  } while (0)

// Evaluates a test of the game, passes the boundary and yields the result.
#define COND(...) PassTest(static_cast<bool>(__VA_ARGS__), __LINE__)

inline bool PassTest(bool result, int stepNumber) {
  StepBoundary(stepNumber);
  return result;
}
