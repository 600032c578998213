#include "console/testing/virtual_time_source.h"

#include <algorithm>
#include <utility>

#include "console/events/console_flags.h"
#include "console/frames/display.h"

namespace console {

void VirtualTimeSource::Schedule(int64_t ms, std::function<void()> action) {
  actions_.emplace(ms, std::move(action));  // equal times keep their order
}

int64_t VirtualTimeSource::NextEventTime() const {
  return actions_.empty() ? nextRefresh_ : std::min(actions_.begin()->first, nextRefresh_);
}

void VirtualTimeSource::RunNextEvent() {
  spinYields_ = 0;
  // An action scheduled in the past runs now; time never goes back.
  now_ = std::max(now_, NextEventTime());
  if (!actions_.empty() && actions_.begin()->first <= nextRefresh_) {
    auto action = std::move(actions_.begin()->second);
    actions_.erase(actions_.begin());
    action();
  } else {
    nextRefresh_ += RefreshPassMs;
    if (++refreshPasses_ % PassesPerFrameStep == 0) RefreshPass();
  }
  StopAtHorizon();
}

void VirtualTimeSource::AdvanceTo(int64_t target) {
  target = std::min(target, std::max(now_, HorizonMs));  // time ends at the horizon
  while (NextEventTime() <= target) RunNextEvent();
  now_ = std::max(now_, target);
  StopAtHorizon();
}

void VirtualTimeSource::Sleep(int milliseconds) {
  spinYields_ = 0;
  AdvanceTo(now_ + std::max(milliseconds, 0));
}

bool VirtualTimeSource::RefreshPassesMakeReady(const std::function<bool()>& ready) {
  // A frame step's worth of passes always includes one, the only thing left
  // that can change what a wait looks at.
  for (unsigned pass = 0; pass < PassesPerFrameStep; ++pass) {
    RunNextEvent();
    if (ready() || StopRequested()) return true;
  }
  return false;
}

void VirtualTimeSource::Await(const std::function<bool()>& ready) {
  spinYields_ = 0;
  while (!ready() && !StopRequested()) {
    if (!actions_.empty()) {
      RunNextEvent();
    } else if (!RefreshPassesMakeReady(ready)) {
      RequestStop();  // nothing can ever wake this wait
    }
  }
}

void VirtualTimeSource::Yield() {
  if (++spinYields_ < SpinYields) return;
  // A game thread that polls without waiting would never let time pass:
  // treat it as waiting for whatever comes next.
  spinYields_ = 0;
  if (actions_.empty())
    RequestStop();
  else
    AdvanceTo(actions_.begin()->first);
}

void VirtualTimeSource::StopAtHorizon() {
  if (now_ >= HorizonMs && !StopRequested()) RequestStop();
}

}  // namespace console
