/*
 * Feeds frames, the pause state and countdown requests to one shared narrator, and Write sends
 * what it tells to the page; the page's own text goes there directly.
 */
#include "console/browser/transcript.h"

#include "console/browser/page_calls.h"
#include "console/browser/transcript_line.h"

namespace console::browser {
namespace {

struct Transcript {
  Narrator narrator;
} transcript;

void Write(const Told& told) {
  const std::string line = TranscriptLine(told);
  // Sayings that are all prompts or echoes leave an empty line, which would add a blank paragraph.
  if (!line.empty()) Transcribe(line);
}

}  // namespace

void TranscribeFrame(const Frame& frame) { Write(transcript.narrator.Take(frame)); }

void TranscribePause() { Write(transcript.narrator.TakePause(Paused())); }

void TranscribeCountdown() { Write(transcript.narrator.Countdown()); }

void TranscribeText(const std::string& text) { Transcribe(text); }

}  // namespace console::browser
