// The floor for the game in a terminal: the least an ncurses program does
// under the game's rules. At start it writes the introduction's lines at
// once and waits for a key; then a screen of text and the command entry's
// 30 passes a second, each writing only the countdown's cells that changed,
// the time left to the thousandth, as the game's terminal view does.
// Ctrl+C ends it, with exit code 0.
// Usage: terminal_ncurses_floor
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::microseconds Period(33'333);
constexpr int CountdownRow = 2, CountdownColumn = 32, BreakKey = 3;

const char* const Introduction[] = {
    "It was a nice and sunny day. Upon the shores of which you had wished to",
    "venture forth into the icy water of the Atlantic. Off in the distance, you",
    "see a small island. You recall the times you and your friends thought it",
    "was haunted by those slaughtered by the hands of a beast. Now, you will",
    "find just what lurks in the shadows of the island. You arrive and find that",
    "you are truly alone. The vessel you have taken drifts away back to the",
    "mainland. As if someone or something no longer wanted to inhabit said",
    "cursed land.",
};

// Waits for a key up to timeout ms (-1: for ever); the key, or ERR.
int KeyWithin(int timeoutMs) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (poll(&in, 1, timeoutMs) <= 0) return ERR;
  return getch();
}

// " ###:##.###" from whole thousandths, without floating point.
std::string Countdown(long thousandths) {
  char text[32];
  std::snprintf(text, sizeof text, " %3ld:%2ld.%03ld", thousandths / 60000, thousandths / 1000 % 60,
                thousandths % 1000);
  return text;
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  if (!initscr()) return 1;
  raw();
  noecho();
  nodelay(stdscr, TRUE);
  keypad(stdscr, TRUE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLACK);
    attrset(COLOR_PAIR(1));
  }
  for (int line = 0; line < 8; ++line) mvaddstr(2 + line, 0, Introduction[line]);
  refresh();
  int key = ERR;
  while ((key = KeyWithin(-1)) == ERR) {
  }
  if (key == BreakKey) return endwin(), 0;

  erase();
  mvaddstr(0, 0, "Morrowvane");
  for (int row = 4; row < 20; ++row) mvaddstr(row, 0, Introduction[row % 8]);
  mvaddstr(21, 0, "> ");
  refresh();
  const Clock::time_point deadline = Clock::now() + std::chrono::minutes(10);
  std::string shown;
  for (Clock::time_point next = Clock::now();; next += Period) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const std::string text = Countdown(left.count() > 0 ? long(left.count()) : 0);
    for (size_t at = 0; at < text.size(); ++at)
      if (at >= shown.size() || shown[at] != text[at])
        mvaddch(CountdownRow - 1, CountdownColumn - 1 + int(at), chtype(text[at]));
    shown = text;
    refresh();
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next + Period - Clock::now());
    while ((key = KeyWithin(int(std::max<long>(0, long(wait.count()))))) != ERR)
      if (key == BreakKey) return endwin(), 0;
  }
}
