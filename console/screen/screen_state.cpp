#include "console/screen/screen_state.h"

namespace console {

// Never destroyed: the refresh thread may still look at the shown page while
// the process exits.
ScreenState& screen = *new ScreenState;

Page* WrittenPageLocked() {
  std::optional<Page>& page = screen.pages[WrittenPage];
  return page ? &*page : nullptr;
}

void NotePixelsChanged(int number) {
  if (number == ShownPage) ++screen.shownChanges;
}

}  // namespace console
