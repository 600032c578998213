// The Console without a window, for tests: a virtual clock that advances only
// when the game thread sleeps or waits, and a script of actions (key events,
// checks, a stop) that run at given virtual times on the game thread.
//
// Use:
//   console::Headless console;                   // a fresh Console at 12:00:00
//   console.Tap(100, 'x');                       // dismiss the introduction
//   int64_t t = console.Type(500, "n\r");        // a command, one key per 100 ms
//   console.At(t + 200, [&] { EXPECT_EQ(ReadPage(console.ShownPage()).Row(3), "..."); });
//   console.Type(t + 300, "q\r");
//   console.Tap(t + 2000, ' ');                  // the end prompt's key
//   EXPECT_EQ(console.Run(RunGame), console::Headless::End::EndProgram);
//
// Time: virtual milliseconds from 0. Sleeps (LimitRate's) move time forward;
// waits (WaitKey, WaitForBufferedKey, EndProgram's wait, the pause, Display)
// jump to the next scripted action. Refresh passes run in the real refresh
// thread's rhythm (console/time/timing.h), frame steps included, so
// automatic display and Display behave as in the program.
// Keys: wait with WaitForBufferedKey or WaitKey rather than polling ReadKey;
// a poll works, but only by the run noticing 100,000 yields in a row.
// Ending: the run ends when the game thread ends: through EndProgram, or by a
// stop (StopAt, Break, the error dialog's No). A wait that nothing scripted
// can end any more stops the run, so a test never hangs; so does polling
// with nothing left to come, and reaching 2 virtual hours.
// Actions run on the game thread inside its sleeps and waits; an action must
// not itself sleep or wait. Key events go through TakeKeyEvent, exactly as
// the window's do, so the Console's own keys (Pause, Break, Alt+Enter) work.
// One Headless at a time, and one Run per Headless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "console/keys/key_intake.h"
#include "console/screen/frame.h"
#include "console/screen/page.h"
#include "console/testing/fresh_console.h"  // ResetConsoleState

namespace console {

class VirtualTimeSource;

class Headless {
 public:
  // A fresh Console: empty stores, no pages, flags clear, pacer reset,
  // automatic display, empty frame pool; the clock base is timeOfDay seconds
  // after local midnight at virtual time 0. The error dialog answers Yes.
  explicit Headless(double timeOfDay = 12 * 3600.0);
  ~Headless();  // restores the real time source and clears the flags
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // Runs action at virtual millisecond ms (after earlier actions of the same ms).
  void At(int64_t ms, std::function<void()> action);
  // A key event at ms, through the same intake the window uses.
  void Key(int64_t ms, const KeyEvent& event);
  // Press and release of code at ms (release holdMs later).
  void Tap(int64_t ms, int32_t code, int64_t holdMs = 20);
  // Types text from ms on, one key every gapMs, each released half a gap
  // later: every byte is the code of its key, so letters, digits,
  // punctuation and space are themselves, '\r' is Enter and '\b' Backspace
  // (no Shift events are sent for capitals). Returns the time after the last key.
  int64_t Type(int64_t ms, std::string_view text, int64_t gapMs = 100);
  void StopAt(int64_t ms);  // as the close box would
  // The error dialog's answer (Yes by default); records what it was shown.
  void AnswerDialogsWith(bool yes);
  int DialogCount() const;
  int LastDialogError() const;
  int LastDialogStep() const;

  // EndProgram: the game thread ended inside EndProgram, after its key or by
  // a stop during its wait. Stopped: it ended anywhere else.
  enum class End { EndProgram, Stopped };
  // Runs game on this thread until the game thread ends. A lambda may carry
  // the test's parameters and results by capture.
  End Run(const std::function<void()>& game);

  int64_t Now() const;       // virtual milliseconds since start
  Page ShownPage() const;    // a copy of the page as it is now
  Frame ShownFrame() const;  // a copy of the newest finished frame

 private:
  std::unique_ptr<VirtualTimeSource> time_;
  bool dialogAnswer_ = true;
  int dialogCount_ = 0;
  int lastDialogError_ = 0;
  int lastDialogStep_ = 0;
};

}  // namespace console
