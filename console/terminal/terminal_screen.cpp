#include "console/terminal/terminal_screen.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "console/terminal/colours.h"
#include "console/terminal/terminal_name.h"
#include "console/terminal/terminal_output.h"
#include "console/terminal/terminal_signals.h"
#include "console/terminal/terminfo.h"
#include "console/view_seam.h"

namespace console::terminal {
namespace {

struct TerminalState {
  SCREEN* screen = nullptr;
  std::atomic<bool> taken{false};  // read by GiveBackAtOnce on a failing thread
  bool utf8 = false;
  ColourMode colours = ColourMode::None;
  termios shellModes{};
  bool haveShellModes = false;
  termios gameModes{};  // raw, as ncurses set them
  bool haveGameModes = false;
  // ncurses writes into the output relay, not the terminal: its own calls
  // that set the terminal's modes no longer reach it, so they are set here.
  bool relayed = false;
  bool refreshOwed = false;  // drawn while the terminal was behind, not yet sent
  // The sequences endwin would send, for a failure that cannot call ncurses.
  char ending[256] = {};
  size_t endingLength = 0;
} terminal;

// Escape is often a key of its own; a short wait still joins Alt's ESC to its key.
constexpr int EscapeDelayMs = 25;


void AddEnding(const char* capability) {
  const char* value = TerminfoString(capability);
  if (value == nullptr) return;
  const size_t length = std::strlen(value);
  if (terminal.endingLength + length >= sizeof terminal.ending) return;
  std::memcpy(terminal.ending + terminal.endingLength, value, length);
  terminal.endingLength += length;
}

wchar_t Shown(unsigned char code) {
  const char32_t character = Cp437Unicode[code];
  if (character < 0x80) return static_cast<wchar_t>(character);
  return terminal.utf8 ? static_cast<wchar_t>(character) : L'?';
}

// A blank cell's foreground is never seen: it keeps the one before it, so
// the spaces between words cost no colour changes.
void DrawCell(int y, int x, const ScreenCell& cell, int* lastForeground) {
  const bool blank = cell.ch == ' ' && cell.foreground == cell.background;
  const int foreground = blank ? *lastForeground : cell.foreground;
  *lastForeground = foreground;
  const CellStyle style = StyleFor(terminal.colours, foreground, cell.background);
  const wchar_t text[] = {Shown(cell.ch), L'\0'};
  cchar_t drawn;
  int pair = style.pair;
  setcchar(&drawn, text, static_cast<attr_t>(style.attributes), 0, &pair);
  // The bottom right cell "fails" only because the cursor cannot move past it.
  mvadd_wch(y, x, &drawn);
}

}  // namespace

void TakeOverTerminal() {
  std::setlocale(LC_CTYPE, "");
  terminal.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  terminal.haveShellModes = tcgetattr(STDIN_FILENO, &terminal.shellModes) == 0;
  // ncurses gets a descriptor of its own for the terminal, which the output
  // relay can then turn into its pipe.
  const int output = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  FILE* outputFile = output >= 0 ? fdopen(output, "w") : nullptr;
  terminal.screen = outputFile ? newterm(nullptr, outputFile, stdin) : nullptr;
  if (!terminal.screen) FailNow(UnusableTerminalLine, TerminalName().c_str(), "");
  terminal.endingLength = 0;
  AddEnding("sgr0");
  AddEnding("cnorm");
  AddEnding("rmkx");
  AddEnding("rmcup");
  terminal.taken = true;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(EscapeDelayMs);
  // Keys waiting must not cut a refresh short: a long paste would freeze the screen.
  typeahead(-1);
  curs_set(0);
  if (has_colors() && !NoColourAsked()) start_color();
  terminal.colours = DetectColourMode();
  terminal.haveGameModes = tcgetattr(STDIN_FILENO, &terminal.gameModes) == 0;
  terminal.relayed = StartOutputRelay(output);
}

void GiveBackTerminal() {
  if (!terminal.taken.exchange(false)) return;
  // What a terminal that stopped reading has not taken it never shows: the
  // sequences that give it back must not wait behind it.
  if (!DrainOutput()) DropUndrawnOutput();
  endwin();
  std::fflush(stdout);
  FinishOutput();
  // Now, not once drained: a terminal that stopped reading may never drain.
  if (terminal.relayed && terminal.haveShellModes)
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal.shellModes);
}

void GiveBackAtOnce() {
  if (!terminal.taken.exchange(false)) return;
  SendWhenTerminalReads(terminal.ending, terminal.endingLength);
  if (terminal.haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.shellModes);
}

TerminalSize FollowTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  return CurrentTerminalSize();
}

TerminalSize CurrentTerminalSize() { return {COLS, LINES}; }

bool TerminalIsUtf8() { return terminal.utf8; }

void DrawCellRuns(const ScreenCells& cells, const std::vector<CellRun>& runs, int rowOffset,
                  int columnOffset) {
  int lastForeground = 7;
  for (const CellRun& run : runs) {
    const int y = rowOffset + run.row - 1;
    if (y >= LINES) continue;
    for (int column = run.firstColumn; column <= run.lastColumn; ++column) {
      const int x = columnOffset + column - 1;
      if (x < COLS) DrawCell(y, x, cells.At(run.row, column), &lastForeground);
    }
  }
}

void PlaceCursor(int row, int column) {
  move(std::clamp(row, 1, std::min(Rows, LINES)) - 1, std::clamp(column, 1, std::min(Columns, COLS)) - 1);
}

void ShowOneLine(const std::string& text) {
  bkgdset(' ' | A_NORMAL);
  attrset(A_NORMAL);
  erase();
  mvaddnstr(0, 0, text.c_str(), COLS);
}

void ClearToBlack() {
  const CellStyle black = StyleFor(terminal.colours, 0, 0);
  bkgdset(' ' | COLOR_PAIR(black.pair));
  erase();
}

bool SendToTerminal(bool fromScratch) {
  if (fromScratch) clearok(curscr, TRUE);
  // Behind: the drawing waits in ncurses's picture, sent whole once caught up.
  terminal.refreshOwed = OutputBacklogged();
  if (!terminal.refreshOwed) refresh();
  return RelayOutput() || terminal.refreshOwed;
}

void KeepOutputMoving() {
  RelayOutput();
  if (terminal.refreshOwed && !OutputBacklogged()) SendToTerminal();
}

int OutputWaiting() { return OutputWaitingDescriptor(); }

bool SuspendUntilContinued() {
  GiveBackTerminal();
  if (!StopUntilInForeground()) return false;
  terminal.taken = true;
  reset_prog_mode();
  if (terminal.relayed && terminal.haveGameModes)
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal.gameModes);
  FollowTerminalSize();
  return true;
}

}  // namespace console::terminal
