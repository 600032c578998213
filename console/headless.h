// The Console without a window, for tests: a virtual clock that advances only
// when the game thread sleeps or waits, and a script of actions (key events,
// checks, a stop) that run at given virtual times on the game thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "console/frame.h"
#include "console/key_intake.h"
#include "console/page.h"

namespace console {

class Headless {
 public:
  // A fresh Console: empty stores, no pages, flags clear, pacer reset; the
  // clock base is timeOfDay seconds after local midnight at virtual time 0.
  explicit Headless(double timeOfDay = 12 * 3600.0);
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // Runs action at virtual millisecond ms (after earlier actions of the same ms).
  void At(int64_t ms, std::function<void()> action);
  // A key event at ms, through the same intake the window uses.
  void Key(int64_t ms, const KeyEvent& event);
  // Press and release of code at ms (release holdMs later).
  void Tap(int64_t ms, int32_t code, int64_t holdMs = 20);
  // Types text from ms on, one key every gapMs: letters, digits, punctuation
  // and space as themselves, '\r' Enter, '\b' Backspace. Returns the time
  // after the last key.
  int64_t Type(int64_t ms, std::string_view text, int64_t gapMs = 100);
  void StopAt(int64_t ms);  // as the close box would
  // The error dialog's answer (Yes by default); records what it was shown.
  void AnswerErrorDialog(bool yes);
  int DialogCount() const;
  int LastDialogError() const;
  int LastDialogStep() const;

  enum class End { EndProgram, Stopped };
  // Runs game on this thread until the game thread ends. With nothing left in
  // the script while the game waits for a key, the run is stopped.
  End Run(void (*game)());

  int64_t Now() const;          // virtual milliseconds since start
  Page ShownPage() const;       // a copy of the page as it is now
  Frame ShownFrame() const;     // a copy of the newest finished frame
};

}  // namespace console
