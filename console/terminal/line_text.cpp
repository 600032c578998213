/*
 * Turns the reader's sayings into terminal bytes, remembering between calls what stands unfinished
 * on the last line. Finished text first goes through OwnLine, which ends that line if one is open.
 * The prompt and typed letters are kept as a copy, so an interruption can write them again.
 */
#include "console/terminal/line_text.h"

namespace console::terminal {
namespace {

constexpr char LineEnd[] = "\r\n";

// Characters, not bytes: the typed line is ASCII, but a UTF-8 letter counts once.
size_t Characters(const std::string& text) {
  size_t count = 0;
  for (unsigned char byte : text) count += (byte & 0xc0) != 0x80;
  return count;
}

// Bytes come off the end until count lead bytes are gone, so no letter is left half removed.
void DropCharacters(std::string* text, size_t count) {
  while (count > 0 && !text->empty()) {
    const unsigned char last = static_cast<unsigned char>(text->back());
    text->pop_back();
    if ((last & 0xc0) != 0x80) --count;
  }
}

}  // namespace

std::string LineText::OwnLine() {
  if (!lineOpen_) return "";
  // Cleared here so that a second call adds no blank line.
  lineOpen_ = false;
  return LineEnd;
}

std::string LineText::Write(const Told& told) {
  std::string out;
  if (told.replaced) {
    out += OwnLine();
    atPrompt_ = false;
    open_.clear();
  }
  for (const Saying& saying : told.sayings) {
    switch (saying.kind) {
      case SaidKind::Text:
      case SaidKind::Exits: {
        out += OwnLine();
        atPrompt_ = false;
        open_.clear();
        if (saying.lines.empty()) {
          out += saying.text + LineEnd;
        } else {
          for (const std::string& line : saying.lines) out += line + LineEnd;
        }
        break;
      }
      case SaidKind::Prompt:
        out += OwnLine();
        open_ = saying.text + " ";
        out += open_;
        atPrompt_ = lineOpen_ = true;
        break;
      case SaidKind::Echo:
        open_ += saying.text;
        out += saying.text;
        lineOpen_ = true;
        break;
      case SaidKind::Erased: {
        const size_t count = Characters(saying.text);
        DropCharacters(&open_, count);
        // Once per character, not per byte: "é" is two bytes but one step back.
        for (size_t i = 0; i < count; ++i) out += "\b \b";
        break;
      }
      case SaidKind::Countdown:
      case SaidKind::Pause:
        out += OwnLine();
        out += saying.text + LineEnd;
        if (atPrompt_) {
          // OwnLine cleared lineOpen_ but kept open_; unless the flag is set again, the next text
          // would run on behind the prompt.
          out += open_;
          lineOpen_ = true;
        }
        break;
    }
  }
  return out;
}

std::string LineText::Close() {
  atPrompt_ = false;
  open_.clear();
  return OwnLine();
}

}  // namespace console::terminal
