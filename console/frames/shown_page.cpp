/*
 * Gives other threads the shown page under screen.lock, by callback or as a copy, and sets up and
 * clears the pages. A missing page is no error: the callback is skipped, and the copy is an empty
 * Page.
 */
#include "console/frames/shown_page.h"

#include "console/frames/frame_pool.h"

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/screen/screen_draw.h"
#include "console/screen/screen_state.h"

namespace console {
namespace {

// The text screen shown from start-up until the game sets its mode.
constexpr int InitialRows = 25;
constexpr int InitialForeground = 7;

}  // namespace

bool WithShownPageIfChanged(uint64_t* seen, const std::function<void(const Page&)>& fn) {
  std::lock_guard guard(screen.lock);
  const std::optional<Page>& page = screen.pages[ShownPage];
  if (!page || screen.shownChanges == *seen) return false;
  // The lock is held until seen is updated, so the counter stored belongs to the page fn was
  // given.
  fn(*page);
  *seen = screen.shownChanges;
  return true;
}

Page SnapshotShownPage() {
  std::lock_guard guard(screen.lock);
  const std::optional<Page>& page = screen.pages[ShownPage];
  return page ? *page : Page{};
}

void CreateInitialScreen() {
  // Done before screen.lock is taken, so the pool's lock is not nested in it here.
  ReserveFrameSlots(size_t(ScreenWidth) * ScreenHeight);
  std::lock_guard guard(screen.lock);
  screen.pages[WrittenPage] =
      MakePage(ScreenWidth, InitialRows * CellHeight, InitialForeground, 0, InitialRows - 1);
  NotePixelsChanged(WrittenPage);
}

void ResetScreen() {
  std::lock_guard guard(screen.lock);
  for (std::optional<Page>& page : screen.pages) page.reset();
  NotePixelsChanged(ShownPage);
  KeepCellsOnly(false);
}

}  // namespace console
