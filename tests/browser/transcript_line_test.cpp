// What the page's transcript writes of what the reader tells: everything but
// the prompt and the letters typed, which the command field shows and speaks.
#include "console/browser/transcript_line.h"

#include <gtest/gtest.h>

namespace console::browser {
namespace {

// Feeds lists of sayings, each a kind and a text, to TranscriptLine and compares the one line it
// returns. Telling builds that input, keeping the order of the list, because the texts are joined
// in that order with a single space between them.
Told Telling(std::initializer_list<std::pair<SaidKind, std::string>> sayings) {
  Told told;
  // Set for every case, a typed letter's too, so the expected lines differ through the sayings
  // alone.
  told.replaced = true;
  for (const auto& [kind, text] : sayings) told.sayings.push_back(Saying{kind, text, {}});
  return told;
}

TEST(TranscriptLine, WritesWhatIsToldAsOneParagraph) {
  struct Case {
    const char* what;
    Told told;
    // Empty where nothing is to be written: a lone echo or no sayings. A prompt after other
    // sayings leaves no trailing space, and an erased blank is named as a word.
    std::string line;
  };
  // clang-format off
  const Case cases[] = {
    {"a place: description, exits, then its prompt left out",
     Telling({{SaidKind::Text, "You are standing on the rocky surface of the island."},
              {SaidKind::Exits, "Exits: north, east and south."},
              {SaidKind::Prompt, ">"}}),
     "You are standing on the rocky surface of the island. Exits: north, east and south."},
    {"an ending and its prompt, paragraph by paragraph",
     Telling({{SaidKind::Text, "You row home."}, {SaidKind::Text, "Press any key to continue"}}),
     "You row home. Press any key to continue"},
    {"the time left", Telling({{SaidKind::Countdown, "9 minutes 12 seconds left."}}),
     "9 minutes 12 seconds left."},
    {"the pause", Telling({{SaidKind::Pause, "Going on."}}), "Going on."},
    {"a letter typed: the field speaks it", Telling({{SaidKind::Echo, "N"}}), ""},
    {"a letter taken back", Telling({{SaidKind::Erased, "N"}}), "N erased"},
    {"a space taken back", Telling({{SaidKind::Erased, " "}}), "space erased"},
    {"a screen replaced, nothing to say yet", Telling({}), ""},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(TranscriptLine(c.told), c.line) << c.what;
}

}  // namespace
}  // namespace console::browser
