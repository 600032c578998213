// The Console's rhythm, each figure once, with its reason. The real refresh
// thread and the headless virtual clock both keep to it, and tests reckon
// with it instead of repeating the numbers.
#pragma once

#include <cstdint>

namespace console {

// The refresh thread sleeps 15 ms and then 1 ms a pass, and makes a frame on
// every second pass: a frame step about every 32 ms, at most about 30 frames a
// second, and a waiting Display is answered within one frame step.
inline constexpr int RefreshFirstSleepMs = 15;
inline constexpr int RefreshSecondSleepMs = 1;
inline constexpr int RefreshPassMs = RefreshFirstSleepMs + RefreshSecondSleepMs;
inline constexpr unsigned PassesPerFrameStep = 2;
inline constexpr int FrameStepMs = RefreshPassMs * PassesPerFrameStep;

// LimitRate: a pass up to this late catches up on its period; a later one
// starts the rhythm afresh, so a stall never bursts.
inline constexpr int64_t CatchUpMs = 16;
// LimitRate: a longer period is an argument out of range.
inline constexpr double LongestPeriodMs = 60'000;
// LimitRate sleeps a slow rate's wait in pieces this long, so that a stop
// never waits a whole period.
inline constexpr int LongestSleepMs = 50;

// LimitRate's one piece of state, the previous pass's time, back to "never
// ran"; for a fresh headless run.
void ResetPacer();

}  // namespace console
