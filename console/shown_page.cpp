/*
 * Creates, clears and hands out the shown page under the screen lock. Creation and reset go
 * through NotePixelsChanged, and a reader that keeps the last count it saw skips a page whose
 * count has not moved. SetPrintRegion alters text state but no pixels, so it notes no change.
 */
#include "console/shown_page.h"

#include "console/frame_ring.h"

#include "console/console.h"
#include "console/console_flags.h"
#include "console/screen_draw.h"
#include "console/screen_state.h"

namespace console {
namespace {

// The text screen shown from start-up until the game sets its mode.
constexpr int InitialRows = 25;
constexpr int InitialForeground = 7;

}  // namespace

bool WithShownPageIfChanged(uint64_t* seen, const std::function<void(const Page&)>& fn) {
  std::lock_guard guard(Screen().lock);
  const std::optional<Page>& page = Screen().pages[ShownPage];
  if (!page || Screen().shownChanges == *seen) return false;
  // Runs with the lock held, so fn must not take it again.
  fn(*page);
  *seen = Screen().shownChanges;
  return true;
}

Page SnapshotShownPage() {
  std::lock_guard guard(Screen().lock);
  const std::optional<Page>& page = Screen().pages[ShownPage];
  return page ? *page : Page{};
}

void CreateInitialScreen() {
  ReserveFrameSlots(size_t(ScreenWidth) * ScreenHeight);
  std::lock_guard guard(Screen().lock);
  // The region ends at row 24 of 25, so scrolling leaves the last row alone.
  Screen().pages[WrittenPage] =
      MakePage(ScreenWidth, InitialRows * CellHeight, InitialForeground, 0, InitialRows - 1);
  NotePixelsChanged(WrittenPage);
}

void ResetScreen() {
  std::lock_guard guard(Screen().lock);
  for (std::optional<Page>& page : Screen().pages) page.reset();
  NotePixelsChanged(ShownPage);
}

void SetPrintRegion(int top, int bottom) {
  if (ErrorPending()) return;
  std::lock_guard guard(Screen().lock);
  Page* page = WrittenPageLocked();
  if (!page) return;
  // Checked before any field is written: a refused call keeps the old region. A single row, top
  // equal to bottom, is accepted.
  if (top < 1 || top > bottom || bottom > TextRows(*page)) return RaiseError(IllegalFunctionCall);
  page->top = top;
  page->bottom = bottom;
  page->row = top;
  page->column = 1;
  page->held = false;
}

}  // namespace console
