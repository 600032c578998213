// The game's screens as the tests expect them, read from the text files in
// the folder the build names in MORROWVANE_SCREENS_DIR (tests/screens; its
// README gives the format). The Python tests read the same files.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class ExpectedScreen {
 public:
  static constexpr int Height = 30;

  int foreground = -1;  // of every character
  int background = -1;  // of every cell

  // Row row (1 to 30) as ScreenText::Row reads it; throws for a row the file
  // leaves open.
  const std::string& Row(int row) const {
    const std::optional<std::string>& text = rows_.at(row - 1);
    if (!text) throw std::logic_error(name_ + ": row " + std::to_string(row) + " is left open");
    return *text;
  }

  std::vector<std::string> Rows(int first, int count) const {
    std::vector<std::string> rows;
    for (int row = first; row < first + count; ++row) rows.push_back(Row(row));
    return rows;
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

  // Reads tests/screens/<name>.txt; throws with the file and line on a fault.
  static ExpectedScreen Read(const std::string& name) {
    ExpectedScreen screen;
    screen.name_ = name;
    const std::string path = std::string(MORROWVANE_SCREENS_DIR) + "/" + name + ".txt";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      const auto fault = [&](const char* what) {
        return std::runtime_error(path + ":" + std::to_string(number) + ": " + what);
      };
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '|' || line[0] == '~') {
        if (screen.foreground < 0) throw fault("rows before the colours line");
        if (screen.rows_.size() == Height) throw fault("more than 30 rows");
        std::optional<std::string> text;
        if (line[0] == '|') {
          text = line.substr(1);
          text->erase(text->find_last_not_of(' ') + 1);
          if (text->size() > 80) throw fault("row longer than 80 columns");
        }
        screen.rows_.push_back(text);
      } else if (std::sscanf(line.c_str(), "colours %d on %d", &screen.foreground,
                             &screen.background) != 2) {
        throw fault("neither a row, a comment nor \"colours FG on BG\"");
      }
    }
    if (screen.rows_.size() != Height) throw std::runtime_error(path + ": not 30 rows");
    return screen;
  }

 private:
  std::string name_;
  std::vector<std::optional<std::string>> rows_;  // nullopt: left open
};

// The screen of tests/screens/<name>.txt, read once.
inline const ExpectedScreen& Screen(const std::string& name) {
  static std::map<std::string, ExpectedScreen> read;
  auto found = read.find(name);
  if (found == read.end()) found = read.emplace(name, ExpectedScreen::Read(name)).first;
  return found->second;
}
