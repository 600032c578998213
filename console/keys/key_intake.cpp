// Key intake: the Console's own keys first, then the key queue, then the
// keyboard buffer for keys that yield a character or an extended key.
#include "console/keys/key_intake.h"

#include <atomic>
#include <optional>

#include "console/events/console_flags.h"
#include "console/events/time_source.h"
#include "console/key_codes.h"
#include "console/keys/key_stores.h"

namespace console {
namespace {

struct Intake {
  std::atomic<uint64_t> pressCount{0};
} intake;

bool IsBreak(const KeyEvent& e) {
  return e.code == KeyBreak || (e.ctrl && e.code == KeyScrollLock);
}
bool EndsPause(const KeyEvent&) { return Paused(); }
bool IsAltEnter(const KeyEvent& e) { return e.alt && e.code == KeyEnter; }
bool IsPause(const KeyEvent& e) { return e.code == KeyPause || (e.ctrl && e.code == KeyNumLock); }

void Stop() { RequestStop(); }
void Resume() { SetPause(false); }
void Nothing() {}
void Pause() { SetPause(true); }

// Presses the Console swallows, in the order they are tested: Break stops
// even a paused game; any other press while paused only resumes it.
struct OwnKey {
  bool (*matches)(const KeyEvent&);
  void (*act)();
};
constexpr OwnKey OwnKeys[] = {
    {IsBreak, Stop},
    {EndsPause, Resume},
    {IsAltEnter, Nothing},
    {IsPause, Pause},
};

bool ActOnOwnKey(const KeyEvent& event) {
  for (const OwnKey& key : OwnKeys) {
    if (key.matches(event)) {
      key.act();
      return true;
    }
  }
  return false;
}

std::optional<BufferedKey> BufferEntryFor(const KeyEvent& event) {
  if (event.code >= 1 && event.code <= 255)
    return BufferedKey{static_cast<uint8_t>(event.code), event.scan};
  if (IsExtendedKey(event.code)) return BufferedKey{0, ExtendedScanCode(event.code)};
  return std::nullopt;  // modifier, lock and other keys
}

}  // namespace

void TakeKeyEvent(const KeyEvent& event) {
  if (event.code <= 0) return;  // 0 means "no key" to KeyHit: never queue it
  if (!event.press) {
    keyQueue.Add(-event.code);
    return;
  }
  if (ActOnOwnKey(event)) {
    Time().Notify();
    return;
  }
  keyQueue.Add(event.code);
  if (auto entry = BufferEntryFor(event)) keyboardBuffer.Add(*entry);
  intake.pressCount.fetch_add(1, std::memory_order_acq_rel);
  Time().Notify();
}

bool StopsAtOnce(const KeyEvent& event) { return event.press && IsBreak(event); }

uint64_t KeyPressCount() { return intake.pressCount.load(std::memory_order_acquire); }

}  // namespace console
