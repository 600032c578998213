// The screen's module-level state: the pages, the lock that every screen
// operation and the refresh thread take, and the change counter of the shown
// page. Internal to the screen module.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

#include "console/screen/page.h"

namespace console {

// Page 0 is both the page written to and the page shown: the initial text
// screen until SetScreenMode replaces it, the game's page after.
inline constexpr int WrittenPage = 0;
inline constexpr int ShownPage = 0;
inline constexpr int PageCount = 2;

struct ScreenState {
  std::mutex lock;  // guards everything below
  std::array<std::optional<Page>, PageCount> pages;
  uint64_t shownChanges = 0;  // bumped whenever the shown page's pixels change; never reset
};

// The screen's one state; never destroyed (see screen_state.cpp).
extern ScreenState& screen;

// Under the lock: the written page, or null before any screen exists.
Page* WrittenPageLocked();
// Under the lock: records that the pixels of page number changed.
void NotePixelsChanged(int number);

}  // namespace console
