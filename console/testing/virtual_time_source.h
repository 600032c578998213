// A time source for headless runs: virtual milliseconds that pass only when
// the game thread sleeps, awaits or spins, running scripted actions and the
// refresh thread's passes at their virtual times on the game thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "console/events/time_source.h"
#include "console/time/timing.h"

namespace console {

class VirtualTimeSource final : public TimeSource {
 public:
  // The process clock at virtual time 0: not 0, since the pacer takes a
  // previous time of 0 to mean "never ran".
  static constexpr int64_t ProcessClockAtStart = 1'000'000;
  static constexpr int64_t HorizonMs = 2 * 3600 * 1000;
  // Yields in a row with no time passing before a spin counts as a wait.
  static constexpr int SpinYields = 100'000;

  int64_t NowMilliseconds() override { return ProcessClockAtStart + now_; }
  void Sleep(int milliseconds) override;
  void Await(const std::function<bool()>& ready) override;
  void Notify() override {}
  void Yield() override;

  // action runs at virtual ms, after actions scheduled earlier for the same ms.
  void Schedule(int64_t ms, std::function<void()> action);
  int64_t Now() const { return now_; }

 private:
  int64_t NextEventTime() const;
  void RunNextEvent();  // the earliest action or refresh pass, time moved to it
  void AdvanceTo(int64_t target);
  // Nothing scripted is left: the refresh passes can still answer a Display.
  bool RefreshPassesMakeReady(const std::function<bool()>& ready);
  void StopAtHorizon();

  int64_t now_ = 0;
  int64_t nextRefresh_ = RefreshPassMs;
  unsigned refreshPasses_ = 0;
  int spinYields_ = 0;
  std::multimap<int64_t, std::function<void()>> actions_;
};

}  // namespace console
