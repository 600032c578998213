#include "console/browser/page_calls.h"

#include <emscripten.h>

// The page's script sets these on Module before the game starts.
// clang-format off
// The band is handed over as a view of the module's memory, not a copy: the
// canvas copies it at once, and the memory is no shared buffer (one thread).
EM_JS(void, PageBand, (const uint8_t* rgba, int x, int y, int width, int rows), {
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * rows * 4);
  Module.morrowvanePage.paintBand(new ImageData(bytes, width, rows), x, y);
});
EM_JS(void, PageRefreshPeriod, (int milliseconds), {
  Module.morrowvanePage.refreshEvery(milliseconds);
});
EM_JS(void, PageTranscribe, (const char* text), {
  Module.morrowvanePage.transcribe(UTF8ToString(text));
});
EM_JS(void, PageGameOver, (int promptShown), {
  Module.morrowvanePage.gameOver(promptShown);
});
// clang-format on

namespace console::browser {

void PaintBand(const uint8_t* rgba, int x, int y, int width, int rows) {
  PageBand(rgba, x, y, width, rows);
}

void SetRefreshPeriod(int milliseconds) { PageRefreshPeriod(milliseconds); }

void Transcribe(const std::string& text) { PageTranscribe(text.c_str()); }

void OfferAnotherGame(bool promptShown) { PageGameOver(promptShown); }

}  // namespace console::browser
