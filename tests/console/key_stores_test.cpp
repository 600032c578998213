// The intake filling both key stores, read back through KeyHit and ReadKey.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/key_codes.h"
#include "console/keys/key_intake.h"
#include "console/testing/headless.h"

namespace console {
namespace {

void Press(int32_t code, bool alt = false, bool ctrl = false, uint8_t scan = 0) {
  TakeKeyEvent({.code = code, .press = true, .alt = alt, .ctrl = ctrl, .scan = scan});
}
// The intake gets the positive code; the key queue then holds it negated, so a release of 'a'
// reads back as -97.
void Release(int32_t code) { TakeKeyEvent({.code = code, .press = false}); }

std::vector<int32_t> QueuedCodes() {
  std::vector<int32_t> codes;
  while (int32_t code = KeyHit()) codes.push_back(code);
  return codes;
}

// Reading removes the keys, and an empty string marks the end. An extended key is two bytes long,
// so its leading zero byte does not end the loop.
std::vector<std::string> BufferedKeys() {
  std::vector<std::string> keys;
  for (std::string key; !(key = ReadKey()).empty();) keys.push_back(key);
  return keys;
}

// Built from a list of two chars, since a C string would stop at the zero byte. Extended(0x48) has
// size 2.
std::string Extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

TEST(KeyStores, EveryPressAndReleaseReachesTheKeyQueue) {
  Headless console;
  for (char c : std::string("abcdefgh")) {
    Press(c);
    Release(c);
  }
  std::vector<int32_t> expected;
  for (char c : std::string("abcdefgh")) expected.insert(expected.end(), {c, -c});
  EXPECT_EQ(QueuedCodes(), expected);
  EXPECT_EQ(BufferedKeys().size(), 8u);  // reading one store left the other alone
}

TEST(KeyStores, ReadKeyGivesOneByteForCharactersAndTwoForExtendedKeys) {
  struct Case {
    int32_t code;
    std::string read;  // "" when the key adds nothing to the buffer
  };
  // Function key codes lie 256 apart: KeyF1 + 256 * 9 is the tenth, and its second byte is 0x3B +
  // 9 = 0x44. KeyF12 leaves that run, as 0x3B + 11 would be 0x46 and not 0x86.
  const Case cases[] = {
      // clang-format off
      {'a', "a"},          {'A', "A"},           {KeyEnter, "\r"},        {KeyBackspace, "\b"},
      {KeyEscape, "\x1b"}, {255, "\xff"},        {KeyUp, Extended(0x48)}, {KeyDown, Extended(0x50)},
      {KeyF1, Extended(0x3B)}, {KeyF1 + 256 * 9, Extended(0x44)}, {KeyF12, Extended(0x86)},
      {KeyDelete, Extended(0x53)}, {KeyHome, Extended(0x47)}, {KeyLeftShift, ""},
      {KeyRightCtrl, ""},  {KeyCapsLock, ""},    {KeyNumLock, ""},        {KeyOther, ""},
      {0x4C00, ""},  // between the navigation keys, but not one of them
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Headless console;
    Press(c.code);
    Release(c.code);
    EXPECT_EQ(ReadKey(), c.read);
    EXPECT_EQ(ReadKey(), "");  // releases never reach the buffer
    // Both codes reach the key queue for every row, also where the buffer got nothing.
    EXPECT_EQ(QueuedCodes(), (std::vector<int32_t>{c.code, -c.code}));
  }
}

// The two stores overflow in opposite ways: here the newest press, 'p', is lost and the first
// fifteen stay, while KeyQueue drops its oldest codes.
TEST(KeyStores, FullKeyboardBufferKeepsTheFirstFifteenPresses) {
  Headless console;
  const std::string typed = "abcdefghijklmnop";  // sixteen
  for (char c : typed) Press(c);
  std::vector<std::string> expected;
  for (char c : typed.substr(0, 15)) expected.push_back(std::string(1, c));
  EXPECT_EQ(BufferedKeys(), expected);
  EXPECT_EQ(QueuedCodes().size(), 16u);  // the key queue lost nothing
  Press('q');
  EXPECT_EQ(BufferedKeys(), std::vector<std::string>{"q"});  // room again once read
}

// The presses the Console acts on itself, in a row of events each.
TEST(KeyStores, ConsoleOwnKeysAreSwallowed) {
  // The defaults make {KeyPause} a plain press without modifiers; a release has to say press =
  // false.
  struct Event {
    int32_t code;
    bool press = true, alt = false, ctrl = false;
  };
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<int32_t> queued;
    std::vector<std::string> buffered;
    bool stopped, paused;
  };
  // Only the press is swallowed, so a release still arrives in the key queue, as -KeyEnter after
  // Alt+Enter or -'x' after the key that ends a pause. Break does not count as a resuming key: in
  // the last row the game is stopped and still paused.
  const Case cases[] = {
      // clang-format off
      {"Alt+Enter",
       {{KeyLeftAlt}, {KeyEnter, true, true}, {KeyEnter, false}, {KeyLeftAlt, false}},
       {KeyLeftAlt, -KeyEnter, -KeyLeftAlt}, {}, false, false},
      {"Ctrl+Enter is an Enter", {{KeyEnter, true, false, true}}, {KeyEnter}, {"\r"}, false, false},
      {"Pause", {{KeyPause}, {KeyPause, false}}, {-KeyPause}, {}, false, true},
      {"Pause, then the resuming key is swallowed too",
       {{KeyPause}, {'x'}, {'x', false}, {'y'}},
       {-'x', 'y'}, {"y"}, false, false},
      {"a modifier resumes as well", {{KeyPause}, {KeyLeftShift}, {'z'}}, {'z'}, {"z"}, false, false},
      {"Ctrl+Num Lock pauses", {{KeyNumLock, true, false, true}}, {}, {}, false, true},
      {"Num Lock alone does not", {{KeyNumLock}}, {KeyNumLock}, {}, false, false},
      {"Break", {{KeyBreak}, {KeyBreak, false}}, {-KeyBreak}, {}, true, false},
      {"Ctrl+Scroll Lock stops", {{KeyScrollLock, true, false, true}}, {}, {}, true, false},
      {"Scroll Lock alone does not", {{KeyScrollLock}}, {KeyScrollLock}, {}, false, false},
      {"Break stops a paused game", {{KeyPause}, {KeyBreak}}, {}, {}, true, true},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless console;
    // All the events go in before either store is read, so each row checks the final state and the
    // order within a store, not the moment a key arrived.
    for (const Event& e : c.events)
      TakeKeyEvent({.code = e.code, .press = e.press, .alt = e.alt, .ctrl = e.ctrl});
    EXPECT_EQ(QueuedCodes(), c.queued);
    EXPECT_EQ(BufferedKeys(), c.buffered);
    EXPECT_EQ(StopRequested(), c.stopped);
    EXPECT_EQ(Paused(), c.paused);
  }
}

}  // namespace
}  // namespace console
