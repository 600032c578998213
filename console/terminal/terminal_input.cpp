#include "console/terminal/terminal_input.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include "console/terminal/key_translation.h"
#include "console/view_seam.h"

namespace console::terminal {
namespace {

constexpr int Escape = 27;
// A paste of megabytes arrives as keys faster than the game takes them: the
// loop looks at stops, signals and the screen between batches of this many.
constexpr int KeysPerPass = 256;
// Past a full batch the flood is skimmed: read in bulk up to this much a pass
// and dropped, keeping only the keys the loop acts on itself (Break, Pause,
// Ctrl+Z). Read one byte at a time through ncurses, a paste of megabytes would
// hold a Ctrl+C typed after it for seconds; the game, taking one key a pass,
// could never have seen the dropped keys before its queue overflowed.
constexpr size_t SkimBytesPerPass = 64 * 1024;
constexpr unsigned char OwnControlBytes[] = {3, 19, 26};  // Ctrl+C, Ctrl+S, Ctrl+Z

bool ReadTerminalKey(TerminalKey* key) {
  wint_t value = 0;
  const int got = get_wch(&value);
  if (got == ERR) return false;
  *key = TerminalKey{static_cast<int>(value), got == KEY_CODE_YES, false};
  return true;
}

// Alt+key arrives as ESC and the key together: what follows an ESC at once
// (within ncurses's escape delay) is that key with Alt. So Alt+Enter is
// Enter with Alt, which the Console swallows.
bool ReadKeyWithAlt(TerminalKey* key) {
  if (!ReadTerminalKey(key)) return false;
  TerminalKey next;
  if (!key->functionKey && key->value == Escape && ReadTerminalKey(&next)) {
    *key = next;
    key->alt = true;
  }
  return true;
}

bool Answers(const KeyEvent& event, bool* yes) {
  if (event.alt || event.ctrl) return false;
  *yes = event.code == 'y' || event.code == 'Y';
  return *yes || event.code == 'n' || event.code == 'N';
}

void Take(const TranslatedKey& key, const InputTargets& targets) {
  if (key.action == KeyAction::Suspend) return targets.suspend();
  if (key.action != KeyAction::Tap) return;
  bool yes = false;
  const bool isBreak = key.event.code == KeyBreak;
  if (!isBreak && targets.tooSmall()) return;
  if (!isBreak && targets.dialogShown()) {
    if (Answers(key.event, &yes)) targets.answerDialog(yes);
    return;
  }
  TakeKeyEvent(key.event);
  KeyEvent release = key.event;
  release.press = false;
  TakeKeyEvent(release);
}

bool InputWaiting() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) == 1 && (input.revents & POLLIN);
}

// A byte of a paste's middle is never one of these: UTF-8 and the terminals'
// key sequences use no control characters but ESC.
void SkimFlood(const InputTargets& targets) {
  unsigned char bytes[4096];
  for (size_t skimmed = 0; skimmed < SkimBytesPerPass && InputWaiting();) {
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got <= 0) return;
    skimmed += static_cast<size_t>(got);
    for (ssize_t i = 0; i < got; ++i)
      for (unsigned char own : OwnControlBytes)
        if (bytes[i] == own) Take(TranslateTerminalKey({own, false, false}), targets);
  }
}

}  // namespace

bool TakeTerminalKeys(const InputTargets& targets) {
  TerminalKey key;
  for (int taken = 0; taken < KeysPerPass; ++taken) {
    if (StopRequested() || StopSignalArrived() || !ReadKeyWithAlt(&key)) return false;
    Take(TranslateTerminalKey(key), targets);
  }
  if (StopRequested() || StopSignalArrived()) return true;
  SkimFlood(targets);
  return true;
}

}  // namespace console::terminal
