#include "console/window/error_dialog_request.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "console/console_flags.h"

namespace console {
namespace {

struct Exchange {
  std::mutex lock;
  std::condition_variable answered;
  std::optional<DialogRequest> waiting;  // asked, not yet shown
  std::optional<bool> answer;
} exchange;

// The stop request is a bare flag with no wake-up of its own, so the wait
// looks at it this often.
constexpr std::chrono::milliseconds StopCheck{10};

}  // namespace

bool AskOnWindowThread(int errorCode, int stepNumber) {
  std::unique_lock hold(exchange.lock);
  exchange.answer.reset();
  exchange.waiting = DialogRequest{errorCode, stepNumber};
  while (!exchange.answer && !StopRequested())
    exchange.answered.wait_for(hold, StopCheck);
  exchange.waiting.reset();
  return exchange.answer.value_or(false);
}

std::optional<DialogRequest> TakeDialogRequest() {
  std::lock_guard hold(exchange.lock);
  std::optional<DialogRequest> request = exchange.waiting;
  exchange.waiting.reset();
  return request;
}

void AnswerErrorDialog(bool yes) {
  {
    std::lock_guard hold(exchange.lock);
    exchange.answer = yes;
  }
  exchange.answered.notify_all();
}

}  // namespace console
