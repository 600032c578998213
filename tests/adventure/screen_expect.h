// Comparing the game's screens with the expected ones of tests/screens.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "expected_screen.h"
#include "support/screen_text.h"

// Rows first..first+count-1 of shot, for comparing blocks of text at once.
inline std::vector<std::string> Rows(const ScreenText& shot, int first, int count) {
  std::vector<std::string> rows;
  for (int row = first; row < first + count; ++row) rows.push_back(shot.Row(row));
  return rows;
}

// The text of row `row` from `column` on, `length` characters, spaces kept.
inline std::string Cells(const ScreenText& shot, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(shot.At(row, c).ch);
  return text;
}

// Row 6 of every turn screen, the game's name: a turn screen is up.
inline const std::string& TitleRow() { return Screen("turn_place_1").Row(6); }

// EndProgram's prompt, on row 30 below every ending.
inline const std::string& EndPrompt() { return Screen("ending_timed_out").Row(30); }

// What differs between shot and expected, one line per row whose text
// differs and per run of cells whose colours differ (a blank cell shows only
// its background). The text of a row the file leaves open is not compared,
// its colours are.
inline std::vector<std::string> ScreenDifferences(const ExpectedScreen& expected,
                                                  const ScreenText& shot) {
  std::vector<std::string> differences;
  for (int row = 1; row <= ExpectedScreen::Height; ++row) {
    const std::string prefix = "row " + std::to_string(row);
    if (!expected.IsOpen(row) && shot.Row(row) != expected.Row(row))
      differences.push_back(prefix + ": \"" + shot.Row(row) + "\", expected \"" +
                            expected.Row(row) + "\"");
    // Runs of cells in the same wrong colours; a blank cell of the run's
    // background between two of them joins the run.
    const auto seen = [&](int c) {
      const ScreenCell& cell = shot.At(row, c);
      const CellColours want = expected.Colours(row, c);
      return CellColours{cell.ch == ' ' ? want.foreground : cell.foreground, cell.background};
    };
    for (int column = 1; column <= ExpectedScreen::Width; ++column) {
      const CellColours got = seen(column), want = expected.Colours(row, column);
      if (got == want) continue;
      int last = column;
      for (int c = column + 1; c <= ExpectedScreen::Width; ++c) {
        if (expected.Colours(row, c) != want) break;
        const ScreenCell& cell = shot.At(row, c);
        if (cell.ch == ' ' && cell.background == got.background) {
          if (seen(c) != want) last = c;  // a wrong background of its own
          continue;
        }
        if (seen(c) != got) break;
        last = c;
      }
      differences.push_back(prefix + ", columns " + std::to_string(column) + "-" +
                            std::to_string(last) + ": " + ColoursText(got) + ", expected " +
                            ColoursText(want));
      column = last;
    }
  }
  return differences;
}

// A screen file that says what shot shows: the comment lines, the screen's
// colours (its commonest background, and the commonest colour of the
// characters on it), each row (those in openRows left open with their note)
// and, below a row, the spans of other colours in it, open rows' too.
inline std::string ScreenFile(const ScreenText& shot, const std::vector<std::string>& comment,
                              const std::map<int, std::string>& openRows) {
  std::map<int, int> backgrounds;
  std::map<std::pair<int, int>, int> characters;
  for (int row = 1; row <= ExpectedScreen::Height; ++row) {
    if (openRows.count(row)) continue;
    for (int column = 1; column <= ExpectedScreen::Width; ++column) {
      const ScreenCell& cell = shot.At(row, column);
      ++backgrounds[cell.background];
      if (cell.ch != ' ') ++characters[{cell.background, cell.foreground}];
    }
  }
  const auto commonest = [](const auto& counts, auto keep) {
    auto best = counts.end();
    for (auto it = counts.begin(); it != counts.end(); ++it)
      if (keep(it->first) && (best == counts.end() || it->second > best->second)) best = it;
    return best;
  };
  CellColours screen{console::LightGrey, console::Black};
  if (auto bg = commonest(backgrounds, [](int) { return true; }); bg != backgrounds.end())
    screen.background = bg->first;
  if (auto fg = commonest(characters, [&](auto pair) { return pair.first == screen.background; });
      fg != characters.end())
    screen.foreground = fg->first.second;

  std::string file;
  for (const std::string& line : comment) file += "# " + line + "\n";
  file += "colours " + ColoursText(screen) + "\n";
  for (int row = 1; row <= ExpectedScreen::Height; ++row) {
    const auto open = openRows.find(row);
    file += open != openRows.end() ? "~ " + open->second + "\n" : "|" + shot.Row(row) + "\n";
    // Runs of cells not in the screen's colours; a blank cell joins the run
    // beside it when its background is the run's.
    for (int column = 1; column <= ExpectedScreen::Width;) {
      const ScreenCell& start = shot.At(row, column);
      const auto plain = [&](const ScreenCell& cell) {
        return cell.background == screen.background &&
               (cell.ch == ' ' || cell.foreground == screen.foreground);
      };
      if (plain(start)) {
        ++column;
        continue;
      }
      CellColours run{start.ch == ' ' ? -1 : start.foreground, start.background};
      int last = column;
      for (int c = column + 1; c <= ExpectedScreen::Width; ++c) {
        const ScreenCell& cell = shot.At(row, c);
        if (cell.background != run.background) break;
        if (cell.ch != ' ') {
          if (run.foreground >= 0 && cell.foreground != run.foreground) break;
          run.foreground = cell.foreground;
        }
        if (!plain(cell)) last = c;
      }
      if (run.foreground < 0) run.foreground = screen.foreground;
      file += "colours " + std::to_string(column) +
              (last > column ? "-" + std::to_string(last) : "") + " " + ColoursText(run) + "\n";
      column = last + 1;
    }
  }
  return file;
}
