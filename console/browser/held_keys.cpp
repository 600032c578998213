/*
 * Presses and releases pair up by physical key name: Press stores the event, Release hands back
 * that stored event with press turned off and forgets it, and ReleaseAll drains what is left in
 * the order stored.
 */
#include "console/browser/held_keys.h"

#include <algorithm>

namespace console::browser {
namespace {

KeyEvent ReleaseOf(KeyEvent event) {
  event.press = false;
  return event;
}

}  // namespace

void HeldKeys::Press(std::string_view physical, const KeyEvent& press) {
  for (Held& key : held_)
    if (key.physical == physical) {
      key.press = press;  // a repeat, or the same key again after a lost release
      return;
    }
  held_.push_back({std::string(physical), press});
}

bool HeldKeys::Release(std::string_view physical, KeyEvent* release) {
  auto key = std::find_if(held_.begin(), held_.end(),
                          [&](const Held& held) { return held.physical == physical; });
  // Nothing is stored for this key, so *release stays untouched.
  if (key == held_.end()) return false;
  *release = ReleaseOf(key->press);
  held_.erase(key);
  return true;
}

std::vector<KeyEvent> HeldKeys::ReleaseAll() {
  std::vector<KeyEvent> releases;
  for (const Held& key : held_) releases.push_back(ReleaseOf(key.press));
  held_.clear();
  return releases;
}

}  // namespace console::browser
