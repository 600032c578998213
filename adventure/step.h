// Every step of the game is followed by a step boundary, where a closed
// window, Break, Pause or a pending error takes effect. The step number is the
// source line, which the error dialog shows after "Line:".
#pragma once

#include "adventure/console_names.h"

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
