#include "console/browser/transcript_line.h"

namespace console::browser {

std::string TranscriptLine(const Told& told) {
  Told written;
  for (const Saying& saying : told.sayings)
    if (saying.kind != SaidKind::Prompt && saying.kind != SaidKind::Echo)
      written.sayings.push_back(saying);
  return written.Joined();  // the reader's words for each kind
}

}  // namespace console::browser
