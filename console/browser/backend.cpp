#include "console/browser/backend.h"

#include <emscripten.h>

#include "console/browser/browser_dialog.h"
#include "console/browser/canvas_painter.h"
#include "console/browser/page_calls.h"
#include "console/browser/transcript.h"
#include "console/view_seam.h"

namespace console::browser {
namespace {

struct Shown {
  bool painted = false; // a frame, ever
  uint64_t told = 0;    // the serial of the frame the reader took last
  bool offered = false; // another game, once the stop has come
} shown;

void TellNewest() {
  uint64_t serial = 0;
  const Frame* frame = NewestFrame(&serial);
  if (!frame || serial == shown.told) return;
  TranscribeFrame(*frame);
  shown.told = serial;
}

int Connect() { return 0; }

// The page's own loop is the browser's: the run only tells the page the
// refresh passes' period; keys, paints and the tab's comings and goings reach
// the exports below from the page's handlers.
void Run(const char*) { SetRefreshPeriod(FrameStepMs); }

}  // namespace

const ViewBackend& Backend() {
  static const ViewBackend backend{Connect, Run, AskInPage};
  return backend;
}

}  // namespace console::browser

using namespace console;

// The page's animation frame after a wake (and when the tab is shown again):
// the newest frame's changed rows, what it tells, and at the stop the offer of
// another game below the last screen. The first frame's telling waits for
// morrowvane_tell: the reader's first look at a screen is slow, and the
// first picture goes up without it.
extern "C" EMSCRIPTEN_KEEPALIVE void morrowvane_paint() {
  uint64_t serial = 0;
  const Frame* frame = NewestFrame(&serial);
  if (frame) {
    // Painted also for the same frame: the dialog may have come or gone.
    browser::PaintPicture(*frame);
    if (browser::shown.painted) browser::TellNewest();
    browser::shown.painted = true;
  }
  if (StopRequested() && !browser::shown.offered) {
    browser::shown.offered = true;
    browser::OfferAnotherGame(EndProgramEntered());  // its prompt on the last row
  }
}

// What the newest frame tells, if the reader has not taken it yet: the page
// asks once the first frame is up.
extern "C" EMSCRIPTEN_KEEPALIVE void morrowvane_tell() { browser::TellNewest(); }

// The page's timer: the refresh thread's pass, outside manual display.
// Returns 0 once passes are needed no more (manual display, the stop); the
// page also stops them after a pass that made no frame, and starts them
// again when the game waits (after a 0, once the game has been notified:
// only a notification ends manual display), as only the game changes the
// page.
extern "C" EMSCRIPTEN_KEEPALIVE int morrowvane_refresh() {
  if (StopRequested()) return 0;
  RefreshPass();
  return CurrentDisplayMode() != DisplayMode::Manual;
}

// The tab is shown again: the game's pass runs at once rather than at its
// throttled timer, so the screen is current and a time-out that fell due
// meanwhile ends the game now.
extern "C" EMSCRIPTEN_KEEPALIVE void morrowvane_tab_shown() {
  Time().Interrupt();
  morrowvane_paint();
}
