// The game's screens as the tests expect them, read from the text files in
// the folder the build names in MORROWVANE_SCREENS_DIR (tests/screens; its
// README gives the format). The Python tests read the same files.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/colour_names.h"

struct CellColours {
  int foreground = -1;
  int background = -1;
  bool operator==(const CellColours&) const = default;
};

inline std::string ColoursText(CellColours colours) {
  return ColourName(colours.foreground) + " on " + ColourName(colours.background);
}

class ExpectedScreen {
 public:
  static constexpr int Height = 30, Width = 80;

  // The screen's own colours: of every character and every blank cell but
  // those of the spans its rows name.
  int foreground = -1;
  int background = -1;

  // Row row (1 to 30) as ScreenText::Row reads it; throws for a row the file
  // leaves open.
  const std::string& Row(int row) const {
    const std::optional<std::string>& text = rows_.at(row - 1);
    if (!text) throw std::logic_error(name_ + ": row " + std::to_string(row) + " is left open");
    return *text;
  }

  bool IsOpen(int row) const { return !rows_.at(row - 1); }

  std::vector<std::string> Rows(int first, int count) const {
    std::vector<std::string> rows;
    for (int row = first; row < first + count; ++row) rows.push_back(Row(row));
    return rows;
  }

  // The colours the cell at row, column (from 1) is drawn in.
  CellColours Colours(int row, int column) const {
    CellColours colours{foreground, background};
    for (const Span& span : spans_)
      if (span.row == row && column >= span.first && column <= span.last) colours = span.colours;
    return colours;
  }

  // The first row that reads exactly text.
  int RowOf(std::string_view text) const {
    for (int row = 1; row <= Height; ++row)
      if (rows_[row - 1] == text) return row;
    throw std::logic_error(name_ + ": no row reads \"" + std::string(text) + "\"");
  }

  // The last row before row `before` that holds text.
  int LastTextRow(int before = Height + 1) const {
    for (int row = before - 1; row >= 1; --row)
      if (rows_[row - 1] && !rows_[row - 1]->empty()) return row;
    throw std::logic_error(name_ + ": no text above row " + std::to_string(before));
  }

  static std::string PathOf(const std::string& name) {
    return std::string(MORROWVANE_SCREENS_DIR) + "/" + name + ".txt";
  }

  // Reads tests/screens/<name>.txt; throws with the file and line on a fault.
  static ExpectedScreen Read(const std::string& name) {
    const std::string path = PathOf(name);
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << file.rdbuf();
    return Parse(name, path, text.str());
  }

  static ExpectedScreen Parse(const std::string& name, const std::string& path,
                              const std::string& text) {
    ExpectedScreen screen;
    screen.name_ = name;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      const auto fault = [&](const std::string& what) {
        return std::runtime_error(path + ":" + std::to_string(number) + ": " + what);
      };
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '|' || line[0] == '~') {
        if (screen.foreground < 0) throw fault("rows before the colours line");
        if (screen.rows_.size() == Height) throw fault("more than 30 rows");
        std::optional<std::string> row;
        if (line[0] == '|') {
          row = line.substr(1);
          row->erase(row->find_last_not_of(' ') + 1);
          if (row->size() > Width) throw fault("row longer than 80 columns");
        }
        screen.rows_.push_back(row);
        continue;
      }
      std::istringstream words(line);
      std::string colours, first, on, second, third, rest;
      words >> colours >> first >> on >> second >> third >> rest;
      if (colours != "colours") throw fault("neither a row, a comment nor a colours line");
      if (third.empty()) {  // colours FG on BG: the screen's
        if (!screen.rows_.empty()) throw fault("the screen's colours after its rows");
        if (screen.foreground >= 0) throw fault("a second \"colours FG on BG\"");
        const CellColours pair = ParsePair(first, on, second, fault);
        screen.foreground = pair.foreground, screen.background = pair.background;
        continue;
      }
      // colours COLUMNS FG on BG: columns of the row above.
      if (screen.rows_.empty()) throw fault("a span's colours before any row");
      if (!rest.empty()) throw fault("more words than \"colours COLUMNS FG on BG\"");
      Span span{static_cast<int>(screen.rows_.size()), 0, 0, ParsePair(on, second, third, fault)};
      if (std::sscanf(first.c_str(), "%d-%d", &span.first, &span.last) == 1) span.last = span.first;
      if (span.first < 1 || span.last < span.first || span.last > Width ||
          first.find_first_not_of("0123456789-") != std::string::npos)
        throw fault("columns \"" + first + "\" are not N or N-M within 1 to 80");
      screen.spans_.push_back(span);
    }
    if (screen.rows_.size() != Height) throw std::runtime_error(path + ": not 30 rows");
    return screen;
  }

 private:
  struct Span {
    int row, first, last;
    CellColours colours;
  };

  template <class Fault>
  static CellColours ParsePair(const std::string& fg, const std::string& on, const std::string& bg,
                               const Fault& fault) {
    const std::optional<int> foreground = ColourNumber(fg), background = ColourNumber(bg);
    if (on != "on") throw fault("colours are written \"FG on BG\"");
    if (!foreground) throw fault("\"" + fg + "\" is no colour's name (Black ... White)");
    if (!background) throw fault("\"" + bg + "\" is no colour's name (Black ... White)");
    return {*foreground, *background};
  }

  std::string name_;
  std::vector<std::optional<std::string>> rows_;  // nullopt: left open
  std::vector<Span> spans_;
};

// The screen of tests/screens/<name>.txt, read once.
inline const ExpectedScreen& Screen(const std::string& name) {
  static std::map<std::string, ExpectedScreen> read;
  auto found = read.find(name);
  if (found == read.end()) found = read.emplace(name, ExpectedScreen::Read(name)).first;
  return found->second;
}
