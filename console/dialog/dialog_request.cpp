/*
 * One shared slot takes a request to the loop thread and brings the answer back, under one lock.
 * AskOnLoopThread stores the request, wakes the loop and sleeps until an answer or a stop.
 */
#include "console/dialog/dialog_request.h"

#include <condition_variable>
#include <mutex>

#include "console/events/console_flags.h"
#include "console/events/wake_descriptor.h"

namespace console {
namespace {

struct Exchange {
  std::mutex lock;
  std::condition_variable answered;
  std::optional<DialogRequest> waiting;  // asked, not yet shown
  std::optional<bool> answer;
} exchange;

}  // namespace

bool AskOnLoopThread(int errorCode, int stepNumber) {
  std::unique_lock hold(exchange.lock);
  // An answer left from an earlier dialog would end this wait at once.
  exchange.answer.reset();
  exchange.waiting = DialogRequest{errorCode, stepNumber};
  WakeLoop();
  // A stop wakes the loop, which then ends this wait (EndDialogWait).
  exchange.answered.wait(hold, [] { return exchange.answer || StopRequested(); });
  exchange.waiting.reset();
  return exchange.answer.value_or(false);
}

std::optional<DialogRequest> TakeDialogRequest() {
  std::lock_guard hold(exchange.lock);
  std::optional<DialogRequest> request = exchange.waiting;
  exchange.waiting.reset();
  return request;
}

// Taking the lock waits out a game thread that has checked its condition but not yet gone to
// sleep; otherwise the notification could be lost.
void EndDialogWait() {
  { std::lock_guard hold(exchange.lock); }
  exchange.answered.notify_all();
}

void AnswerDialogRequest(bool yes) {
  {
    std::lock_guard hold(exchange.lock);
    exchange.answer = yes;
  }
  exchange.answered.notify_all();
}

}  // namespace console
