// The line mode's pure parts: the keys in what a terminal sends, and the
// lines written for what the reader tells.
#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal/line_keys.h"
#include "console/terminal/line_text.h"

namespace console::terminal {
namespace {

struct KeysCase {
  const char* what;
  // Built from a plain literal, so it would end at a zero byte; a row with one needs an explicit
  // length.
  std::string bytes;
  // In the order sent. Empty means the bytes must give no key at all, as for a sequence cut short.
  std::vector<TerminalKey> keys;
};

// Compares field by field. The size check comes first, so the index stays inside both lists.
bool Same(const std::vector<TerminalKey>& a, const std::vector<TerminalKey>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].value != b[i].value || a[i].functionKey != b[i].functionKey || a[i].alt != b[i].alt)
      return false;
  return true;
}

TEST(LineKeys, SplitsWhatTheTerminalSentIntoKeys) {
  // UTF-8 bytes join into one value: c3 a9 gives 3 * 64 + 0x29 = 0xe9. A byte that starts no valid
  // character stands for itself, and the key after it must survive. Modifiers inside a sequence
  // are dropped, so Shift+F2 stays KEY_F(2).
  const KeysCase cases[] = {
      {"letters and Enter", "n\r", {{'n', false, false}, {13, false, false}}},
      {"Backspace", "\x7f", {{127, false, false}}},
      {"Ctrl+C, Ctrl+S, Ctrl+Z",
       "\x03\x13\x1a",
       {{3, false, false}, {19, false, false}, {26, false, false}}},
      {"F2 (xterm, VTE)", "\x1bOQ", {{KEY_F(2), true, false}}},
      {"F2 (rxvt)", "\x1b[12~", {{KEY_F(2), true, false}}},
      {"F2 (Linux console)", "\x1b[[B", {{KEY_F(2), true, false}}},
      {"F12", "\x1b[24~", {{KEY_F(12), true, false}}},
      {"Shift+F2 keeps F2", "\x1b[1;2Q", {{KEY_F(2), true, false}}},
      {"arrows", "\x1b[A\x1bOB", {{KEY_UP, true, false}, {KEY_DOWN, true, false}}},
      {"Delete with Ctrl", "\x1b[3;5~", {{KEY_DC, true, false}}},
      {"Alt+Enter", "\x1b\r", {{13, false, true}}},
      {"Escape alone", "\x1b", {{27, false, false}}},
      {"a sequence of no key is dropped", "\x1b[200~x", {{'x', false, false}}},
      {"UTF-8", "\xc3\xa9\xd0\x96", {{0xe9, false, false}, {0x416, false, false}}},
      {"a stray byte", "\xe9n", {{0xe9, false, false}, {'n', false, false}}},
      {"a sequence cut short", "\x1b[1", {}},
  };
  for (const KeysCase& c : cases) EXPECT_TRUE(Same(SplitTerminalKeys(c.bytes), c.keys)) << c.what;
}

// With replaced true the sayings stand for a new screen; otherwise they add to what was already
// written.
Told Says(std::vector<Saying> sayings, bool replaced = false) { return Told{replaced, sayings}; }
Saying Text(std::vector<std::string> lines) { return {SaidKind::Text, "", lines}; }
Saying Of(SaidKind kind, std::string text) { return {kind, text, {}}; }

TEST(LineText, WritesScreensAsLinesAndTheTypedLineAsTyped) {
  // One writer serves the whole test, because each expected string depends on the open line left
  // by the writes before it. Reordering the steps breaks them.
  LineText text;
  const Told place =
      Says({Text({"The sky is growing black.", "You feel sick."}),
            Of(SaidKind::Exits, "Exits: north and south."), Of(SaidKind::Prompt, ">")},
           true);
  // The prompt gains a space and no line end, so the typed line can follow it.
  EXPECT_EQ(text.Write(place),
            "The sky is growing black.\r\nYou feel sick.\r\nExits: north and south.\r\n> ");
  EXPECT_EQ(text.Write(Says({Of(SaidKind::Echo, "NOR")})), "NOR");
  // Steps back, blanks the character and steps back again. The open line is now "> NO".
  EXPECT_EQ(text.Write(Says({Of(SaidKind::Erased, "R")})), "\b \b");
  // Unasked lines go below the open line, which is written again under them.
  EXPECT_EQ(text.Write(Says({Of(SaidKind::Countdown, "9 minutes left.")})),
            "\r\n9 minutes left.\r\n> NO");
  // The same open line comes back a second time, so writing it again must not use it up.
  EXPECT_EQ(text.Write(Says({Of(SaidKind::Pause, "Paused.")})), "\r\nPaused.\r\n> NO");
  // Enter: the next screen starts on a line of its own, the typed line kept.
  EXPECT_EQ(text.Write(Says({Text({"HELP"})}, true)), "\r\nHELP\r\n");
  // Away from a prompt nothing is written again below an unasked line.
  EXPECT_EQ(text.Write(Says({Of(SaidKind::Countdown, "8 minutes left.")})), "8 minutes left.\r\n");
  // No prompt is open here, so there is no line to end. After the next prompt Close has one to
  // finish.
  EXPECT_EQ(text.Close(), "");
  EXPECT_EQ(text.Write(Says({Of(SaidKind::Prompt, ">")})), "> ");
  EXPECT_EQ(text.Close(), "\r\n");
}

// A character of two bytes fills one column, so erasing it must send one backspace group, not two.
TEST(LineText, TakesBackWholeCharacters) {
  LineText text;
  text.Write(Says({Of(SaidKind::Prompt, ">"), Of(SaidKind::Echo, "A\xc3\xa9")}));
  EXPECT_EQ(text.Write(Says({Of(SaidKind::Erased, "\xc3\xa9")})), "\b \b");
  // The line written again shows what the writer remembers: both bytes of the erased character
  // must be gone, leaving "> A".
  EXPECT_EQ(text.Write(Says({Of(SaidKind::Countdown, "1 minute left.")})),
            "\r\n1 minute left.\r\n> A");
}

}  // namespace
}  // namespace console::terminal
