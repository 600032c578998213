// Key intake: the Console's own keys first, then the key queue, then the
// keyboard buffer for keys that yield a character or an extended key; and
// before that, for the window, the keys held for a listener's judgement.
#include "console/keys/key_intake.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "console/events/console_flags.h"
#include "console/events/time_source.h"
#include "console/events/wake_descriptor.h"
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

// Keys offered to a listener wait for its answer in one queue, in the order
// they came, so a key judged quickly never overtakes an earlier one still
// judged.
namespace {

using Clock = std::chrono::steady_clock;

// A listener stuck on its bus must not hold the game's keys for long: a key
// unanswered this long goes to the game as if the listener let it pass.
constexpr auto AnswerDue = std::chrono::milliseconds(300);

enum class Verdict { Unjudged, Passed, Taken };

struct WaitingKey {
  uint64_t ticket = 0;
  KeyEvent event;
  uint16_t keycode = 0;
  Clock::time_point offered;
  Verdict verdict = Verdict::Unjudged;
};

struct HeardKeys {
  std::atomic<KeyListener> listener{nullptr};
  std::mutex mutex;  // guards waiting and nextTicket
  std::deque<WaitingKey> waiting;
  uint64_t nextTicket = 1;
  // Window's thread only: keys whose press the listener took, so that their
  // release is kept from the game too.
  std::array<bool, 256> takenDown{};
};
// Never destroyed: a listener's thread left behind at the end may still answer.
HeardKeys& heard = *new HeardKeys;

void HandOn(const WaitingKey& key) {
  bool& takenDown = heard.takenDown[key.keycode & 0xff];
  if (key.event.press) {
    takenDown = key.verdict == Verdict::Taken;
    if (!takenDown) TakeKeyEvent(key.event);
    return;
  }
  const bool pressTaken = takenDown;
  takenDown = false;
  if (!pressTaken && key.verdict != Verdict::Taken) TakeKeyEvent(key.event);
}

void PassAllUnjudged() {
  {
    std::lock_guard lock(heard.mutex);
    for (WaitingKey& key : heard.waiting)
      if (key.verdict == Verdict::Unjudged) key.verdict = Verdict::Passed;
  }
  WakeLoop();
}

}  // namespace

void SetKeyListener(KeyListener listener) {
  heard.listener.store(listener, std::memory_order_release);
  if (!listener) PassAllUnjudged();
}

void JudgeKey(uint64_t ticket, bool taken) {
  {
    std::lock_guard lock(heard.mutex);
    for (WaitingKey& key : heard.waiting) {
      if (key.ticket != ticket) continue;
      if (key.verdict == Verdict::Unjudged) key.verdict = taken ? Verdict::Taken : Verdict::Passed;
      break;
    }
  }
  WakeLoop();
}

void OfferKey(const HeardKey& key, const KeyEvent& event) {
  const KeyListener listener = heard.listener.load(std::memory_order_acquire);
  uint64_t ticket = 0;
  {
    std::lock_guard lock(heard.mutex);
    if (!listener && heard.waiting.empty()) {
      ticket = 0;  // the plain path: nothing listens, nothing waits
    } else if (StopsAtOnce(event)) {
      ticket = heard.nextTicket++;  // shown, but never held: Break stops at once
    } else {
      ticket = heard.nextTicket++;
      heard.waiting.push_back({ticket, event, key.keycode, Clock::now(),
                               listener ? Verdict::Unjudged : Verdict::Passed});
    }
  }
  if (ticket == 0 || StopsAtOnce(event)) TakeKeyEvent(event);
  if (listener && ticket != 0) listener(ticket, key);
  HandOnJudgedKeys();
}

void HandOnJudgedKeys() {
  std::vector<WaitingKey> ready;
  {
    std::lock_guard lock(heard.mutex);
    const Clock::time_point now = Clock::now();
    while (!heard.waiting.empty()) {
      WaitingKey& first = heard.waiting.front();
      if (first.verdict == Verdict::Unjudged && now - first.offered < AnswerDue) break;
      if (first.verdict == Verdict::Unjudged) first.verdict = Verdict::Passed;
      ready.push_back(first);
      heard.waiting.pop_front();
    }
  }
  for (const WaitingKey& key : ready) HandOn(key);
}

int KeysDueInMs() {
  std::lock_guard lock(heard.mutex);
  if (heard.waiting.empty()) return -1;
  const WaitingKey& first = heard.waiting.front();
  if (first.verdict != Verdict::Unjudged) return 0;
  const auto left = AnswerDue - (Clock::now() - first.offered);
  if (left <= Clock::duration::zero()) return 0;
  return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace console
