// The game's four key operations: two that take from the stores and never
// wait, and two that wait without taking anything.
#include <string>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/events/game_thread.h"
#include "console/events/time_source.h"
#include "console/keys/key_intake.h"
#include "console/keys/key_stores.h"

namespace console {

int32_t KeyHit() {
  if (ErrorPending()) return 0;
  return keyQueue.Take();
}

std::string ReadKey() {
  Time().Yield();
  if (ErrorPending()) return "";
  const auto key = keyboardBuffer.Take();
  if (!key) return "";
  if (key->character != 0) return std::string(1, static_cast<char>(key->character));
  return std::string{'\0', static_cast<char>(key->scan)};
}

void WaitKey() {
  if (ErrorPending()) return;
  const uint64_t before = KeyPressCount();
  WaitPassingBoundaries([before] { return KeyPressCount() != before; });
}

void WaitForBufferedKey() {
  if (ErrorPending()) return;
  WaitPassingBoundaries([] { return !keyboardBuffer.Empty(); });
}

}  // namespace console
