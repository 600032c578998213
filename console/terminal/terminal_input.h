// Keys from the terminal, read through ncurses and given to the Console as
// a press followed at once by its release (a terminal reports no releases).
// While the terminal is too small only Break gets through; while the error
// dialog stands, Y and N answer it. Loop thread only.
#pragma once

namespace console::terminal {

struct InputTargets {
  bool (*tooSmall)();
  bool (*dialogShown)();
  void (*answerDialog)(bool yes);
  void (*suspend)();
};

// Takes the keys the terminal has sent so far, a bounded batch at a time;
// true when the batch was full and more may wait.
bool TakeTerminalKeys(const InputTargets& targets);

}  // namespace console::terminal
