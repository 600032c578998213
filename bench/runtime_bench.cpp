// Figures for the runtime's costs: a quiet step boundary (one test), the key
// queue, and what a game thread blocked in a key wait costs (nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "console/console.h"
#include "console/keys/key_intake.h"
#include "console/keys/key_stores.h"
#include "console/testing/headless.h"

using namespace console;

namespace {

void QuietStepBoundary(benchmark::State& state) {
  console::ResetConsoleState();
  for (auto _ : state) StepBoundary(1);
}
BENCHMARK(QuietStepBoundary);

void KeyQueueAddAndTake(benchmark::State& state) {
  console::KeyQueue queue;
  for (auto _ : state) {
    queue.Add(97);
    benchmark::DoNotOptimize(queue.Take());
  }
}
BENCHMARK(KeyQueueAddAndTake);

double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The game thread waits 100 ms for a key that the "window" presses then.
void BlockedKeyWaitCpu(benchmark::State& state) {
  double cpuMs = 0;
  for (auto _ : state) {
    console::ResetConsoleState();
    std::thread window([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      console::TakeKeyEvent({.code = 'a'});
    });
    const double before = ThreadCpuMilliseconds();
    WaitForBufferedKey();
    cpuMs += ThreadCpuMilliseconds() - before;
    window.join();
  }
  state.counters["cpu_ms_per_100ms_wait"] = cpuMs / state.iterations();
}
BENCHMARK(BlockedKeyWaitCpu)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
