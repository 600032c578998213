#include "console/browser/page_calls.h"

#include <emscripten.h>

// The page's script sets these on Module before the game starts.
// clang-format off
EM_JS(void, PageBand, (const uint8_t* rgba, int y, int rows, int width), {
  Module.morrowvanePage.paintBand(HEAPU8.slice(rgba, rgba + rows * width * 4), y, rows, width);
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

void PaintBand(const uint8_t* rgba, int y, int rows, int width) {
  PageBand(rgba, y, rows, width);
}

void SetRefreshPeriod(int milliseconds) { PageRefreshPeriod(milliseconds); }

void Transcribe(const std::string& text) { PageTranscribe(text.c_str()); }

void OfferAnotherGame(bool promptShown) { PageGameOver(promptShown); }

}  // namespace console::browser
