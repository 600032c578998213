// How other threads see the shown page: under the screen lock, and only when
// its pixels changed since they last looked.
#pragma once

#include <cstdint>
#include <functional>

#include "console/screen/page.h"

namespace console {

// At start-up: the 80x25 text screen shown before the game sets its mode.
void CreateInitialScreen();

// Calls fn with the shown page, under the screen lock, if its pixels changed
// since *seen (a change counter the caller keeps, 0 at first); updates *seen.
// Returns whether fn ran.
bool WithShownPageIfChanged(uint64_t* seen, const std::function<void(const Page&)>& fn);

// A copy of the shown page, for tests and the end prompt's checks.
Page SnapshotShownPage();

// Drops every page, as before start-up; for tests that start a fresh Console.
void ResetScreen();

}  // namespace console
