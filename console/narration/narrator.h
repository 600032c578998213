// The reader of what the game tells: the screen's text, as a listener needs
// it rather than as the screen lays it out. Every view that speaks or writes
// lines (the accessible view beside the window, the terminal's line mode, the
// page's transcript) keeps one Narrator and feeds it the frames it shows; the
// rules of what is told live here and nowhere else.
//
// What a view calls, and when:
//   Narrator narrator;
//   Told told = narrator.Take(frame);   // each newer frame the view gets
//                                       // (NewestFrame): frames skipped in
//                                       // between lose nothing, a screen
//                                       // stays until the player acts
//   told = narrator.TakePause(Paused());  // when the pause may have changed
//   told = narrator.Countdown();        // the player pressed CountdownKey
//   told = narrator.Whole();            // a reader that came late or restarted
//
// What it gets (Told): whether the screen was replaced (anything still being
// said of the last screen is stale: cut it), then what is new, in the order
// a listener hears it, each piece with its kind:
// - a new screen (the screen was cleared: every row written anew), told
//   whole, also when it shows what the screen before showed, so that no
//   command is met with silence. A place (a screen with the compass) is told
//   as its description, then its exits as words ("Exits: north, east and
//   south."), then its prompt; the banner above the compass, the hint below
//   it and the box drawing are left out, and it is told only once its prompt
//   shows, so a frame caught half drawn tells nothing out of order. Any other
//   screen (the introduction, help, inventory, a message, an ending) is told
//   paragraph by paragraph, and text added to it later (the end prompt) as
//   it comes;
// - the typed line at a prompt: the letters added (Echo) or removed (Erased);
// - the countdown (the number picture the screen marks as its readout) at
//   each whole minute, in words ("9 minutes left."); never its other changes.
// The text is UTF-8, one paragraph a Saying, its screen lines joined by
// single spaces (lines keeps them as the screen shows them).
//
// Pure data and rules: no thread, no clock, no toolkit. One Narrator per
// view, used on that view's thread alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/screen/frame.h"
#include "console/screen/screen_cells.h"

namespace console {

// The key a player presses to hear the time left. The game takes it nowhere
// (the command line ignores it, as every function key), no screen reader
// binds it, and neither a terminal nor a browser keeps it for itself (as
// they keep F1, F10 and F11). Views that hear keys compare their presses'
// Console codes with it.
inline constexpr int32_t CountdownKey = FunctionKey(2);
inline constexpr char CountdownKeyName[] = "F2";

enum class SaidKind {
  Text,       // a paragraph of a screen: a description, a message, an ending
  Exits,      // a place's exits as words
  Prompt,     // the command line's prompt (">"), once per screen
  Echo,       // letters typed at the prompt, as the screen echoes them
  Erased,     // letters taken back at the prompt (Backspace)
  Countdown,  // the time left, in words
  Pause,      // the pause set or ended
};

struct Saying {
  SaidKind kind = SaidKind::Text;
  std::string text;                // what to say or write
  std::vector<std::string> lines;  // Text only: its rows as the screen shows them
};

struct Told {
  bool replaced = false;        // a new screen: what was said of the last one is stale
  std::vector<Saying> sayings;  // in the order a listener hears them
  bool Empty() const { return !replaced && sayings.empty(); }
  // The sayings' texts, joined by spaces: what a speaking view says. A
  // space typed or taken back is "space", and a letter taken back is
  // followed by "erased" ("X erased").
  std::string Joined() const;
};

class Narrator {
 public:
  Narrator();

  // A newer frame, as the view shows it. A frame with a cell record is read
  // by its row stamps (a new screen is one whose every row was written
  // anew); one without is taken as a new screen when nothing of the last
  // one is left on it.
  Told Take(const Frame& frame);
  // The same for cells already read; newScreen says whether the screen was
  // cleared since the last ones.
  Told Take(const ScreenCells& cells, bool newScreen);

  // The Console's pause as it is now: told when it changed.
  Told TakePause(bool paused);

  // The time left as the screen's countdown shows it, in words ("9 minutes
  // 12 seconds left."); where no countdown shows, a line that says so.
  Told Countdown() const;
  bool CountdownShown() const;  // whether the screen shows one now

  // The current screen told whole, as a new screen is, the typed line with
  // it: for a reader that comes late or restarts.
  Told Whole() const;

 private:
  Told Tell(bool newScreen);
  // The command entry's pass: whether cells (the reader's, read after
  // cells_) differ from cells_ in the readout's cells alone; then all that
  // can be new is the readout's minute (TellReadout).
  bool ReadoutAloneChanged(const ScreenCells& cells) const;
  Told TellReadout(const ScreenCells& cells);
  void TellMinute(Told* told);

  ChangedRowReader reader_;
  std::vector<uint64_t> stamps_;  // the row stamps of the last frame taken
  ScreenCells cells_;
  bool any_ = false;            // a screen was taken
  bool cellsRead_ = false;      // cells_ are the reader's last, not cells given
  bool promptAwaited_ = false;  // the last Tell stopped at a place drawn in part
  // What has been told of the screen: the rows of text told, the exits and
  // the prompt, the typed line, the countdown's minute.
  std::vector<std::string> toldRows_;
  bool placeTold_ = false;  // the place, or a prompt elsewhere
  int placeEnd_ = 1;        // the row of the prompt it was told with
  std::string typed_;
  int minute_ = -1;
  bool paused_ = false;
};

// The readout's text (" 9:59.700") in words, rounded to the second ("10
// minutes left.", "1 minute 5 seconds left.", "12 seconds left."); a text
// that is no such reading (the overflow form) comes back trimmed.
std::string CountdownWords(const std::string& readout);

}  // namespace console
