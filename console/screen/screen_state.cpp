#include "console/screen/screen_state.h"

namespace console {

// Never destroyed: the refresh thread may still look at the shown page while
// the process exits.
ScreenState& Screen() {
  static ScreenState& state = *new ScreenState;
  return state;
}

Page* WrittenPageLocked() {
  std::optional<Page>& page = Screen().pages[WrittenPage];
  return page ? &*page : nullptr;
}

void NotePixelsChanged(int number) {
  if (number == ShownPage) ++Screen().shownChanges;
}

}  // namespace console
