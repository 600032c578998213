// The keys held down, by physical key, with the press each one gave: its
// release repeats that press's code (Shift let go first must not turn the
// release of "A" into one of "a"), and losing the focus releases them all.
// Pure, tested on the desktop too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/view_seam.h"

namespace console::browser {

class HeldKeys {
 public:
  void Press(std::string_view physical, const KeyEvent& press);
  // The release of the physical key, if it is held; false otherwise.
  bool Release(std::string_view physical, KeyEvent* release);
  // The releases of every key held, which are then held no longer.
  std::vector<KeyEvent> ReleaseAll();

 private:
  struct Held {
    std::string physical;
    KeyEvent press;
  };
  std::vector<Held> held_;
};

}  // namespace console::browser
