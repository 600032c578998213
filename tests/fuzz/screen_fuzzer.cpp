// Coverage-guided fuzzing of the text screen: each input is decoded into
// screen operations by the seeded test's grammar and checked the same way,
// from a fresh screen. A broken check aborts with the ops that led to it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "screen_fuzz_run.h"

namespace {

// Enough for any input libFuzzer makes by default; keeps one input quick.
constexpr int MaxSteps = 4000;

[[noreturn]] void Report(const char* where, const std::string& problem,
                         const screen_fuzz::Runner& runner) {
  std::fprintf(stderr, "screen fuzz: %s: %s\nthe last ops:\n%s", where, problem.c_str(),
               runner.History().c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  screen_fuzz::ByteReader in({data, size});
  screen_fuzz::Runner runner;
  for (int step = 0; !in.Exhausted() && step < MaxSteps; ++step) {
    const std::string problem = runner.Step(screen_fuzz::DecodeOp(in));
    if (!problem.empty()) Report(("step " + std::to_string(step)).c_str(), problem, runner);
  }
  if (const std::string problem = runner.CheckWholePage(); !problem.empty())
    Report("at the end", problem, runner);
  return 0;
}
