// A fixture for screen tests: every test starts from a fresh Console with the
// game's screen mode set, and leaves no page or flag behind.
#pragma once

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/events/console_flags.h"  // the errors screen tests read
#include "console/frames/shown_page.h"
#include "console/testing/fresh_console.h"
#include "support/screen_text.h"

class FreshScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    console::ResetConsoleState();
    console::SetScreenMode();
  }
  void TearDown() override { console::ResetConsoleState(); }

  static ScreenText Shown() { return ReadPage(console::SnapshotShownPage()); }
};
