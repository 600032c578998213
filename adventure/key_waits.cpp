#include "adventure/key_waits.h"

#include <string>

#include "adventure/console_steps.h"

void AwaitKey() {
  std::string key;
  for (;;) {
    STEP(key = ReadKey());
    if (COND(!key.empty())) return;
    // Sleeps rather than spins until the next try can find something.
    STEP(WaitForBufferedKey());
  }
}

void DrainKeys() {
  std::string key;
  do STEP(key = ReadKey());
  while (!COND(key.empty()));
}
