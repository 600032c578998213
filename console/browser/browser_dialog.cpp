/*
 * Puts a Yes/No error question over the canvas and holds the game until it is answered. AskInPage
 * lays the picture over the frames, sends the same words to the transcript and waits on the shared
 * dialog state. AnswerDialog stores the answer there before it notifies, so the woken wait finds
 * it.
 */
#include "console/browser/browser_dialog.h"

#include <atomic>
#include <string>

#include "console/browser/canvas_painter.h"
#include "console/browser/page_calls.h"
#include "console/browser/transcript.h"
#include "console/view_seam.h"

namespace console::browser {
namespace {

struct DialogState {
  std::atomic<bool> shown{false};
  std::atomic<int> answer{-1};  // -1 until answered, then 1 for Yes and 0 for No
} dialog;

constexpr int CaptionText = 15, CaptionColour = 1;

// The caption row and the dialog's picture below it, as one frame.
Frame DialogPicture(const DialogLayout& layout, const std::string& caption) {
  Page page = MakePage(layout.columns * CellWidth, (layout.rows + 1) * CellHeight, CaptionText,
                       CaptionColour, layout.rows + 1);
  // Centres the caption: 11 characters in 40 columns fill columns 15 to 25. One too long starts at
  // column 1 and loses its end.
  const int first = std::max(0, (layout.columns - static_cast<int>(caption.size())) / 2);
  for (int column = 1; column <= layout.columns; ++column) {
    const int at = column - 1 - first;
    const bool inCaption = at >= 0 && at < static_cast<int>(caption.size());
    DrawCharacter(page, 1, column, inCaption ? static_cast<uint8_t>(caption[at]) : ' ');
  }
  const Page box = DrawDialog(layout);
  std::copy(box.pixels.begin(), box.pixels.end(), page.pixels.begin() + page.width * CellHeight);
  Frame frame;
  PageToFrame(page, &frame);
  return frame;
}

}  // namespace

bool AskInPage(int errorCode, int stepNumber) {
  const DialogLayout layout = LayOutDialog(errorCode, stepNumber);
  const std::string caption = ErrorDialogCaption(errorCode);
  Overlay overlay{DialogPicture(layout, caption), 0, 0};
  // Dividing and multiplying again rounds down to a whole cell, keeping the dialog on the text
  // grid.
  overlay.x = (ScreenWidth - overlay.picture.width) / 2 / CellWidth * CellWidth;
  overlay.y = (ScreenHeight - overlay.picture.height) / 2 / CellHeight * CellHeight;
  SetOverlay(std::move(overlay));
  // Cleared before the wait, or the previous dialog's answer would end it at once.
  dialog.answer = -1;
  dialog.shown = true;
  TranscribeText(caption + ". " + ErrorDialogText(errorCode, stepNumber));
  WakeLoop();
  Time().Await([] { return dialog.answer.load() >= 0; });
  dialog.shown = false;
  SetOverlay(std::nullopt);
  WakeLoop();
  // Only 1 is Yes, so a wait that ends unanswered, still at -1, gives No.
  return dialog.answer.load() == 1;
}

bool DialogShown() { return dialog.shown; }

void AnswerDialog(bool yes) {
  dialog.answer = yes ? 1 : 0;
  Time().Notify();
}

}  // namespace console::browser
