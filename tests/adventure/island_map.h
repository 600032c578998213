// The island's map as the tests expect it, read from map.txt in the folder
// that the build names in MORROWVANE_SCREENS_DIR (tests/screens; its README
// gives the format). The Python tests read the same file. The screen writer
// (tests/adventure/screens_test.cpp) writes it from the game's places with
// Text, so that a change to the island is a diff to review.
#pragma once

#include <array>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

class IslandMap {
 public:
  static constexpr int Nowhere = 0;
  // The four moves in the file's order, as typed: north, east, south, west.
  static constexpr std::array<const char*, 4> Words = {"n", "e", "s", "w"};
  static constexpr std::array<const char*, 4> BackWords = {"s", "w", "n", "e"};

  int PlaceCount() const { return static_cast<int>(leads_.size()); }

  // Where the move `direction` (an index of Words) leads from place, or Nowhere.
  int Lead(int place, int direction) const { return leads_.at(place - 1).at(direction); }

  // The compass letters of place, in the order the compass shows them
  // (N on its first row, W and E on the second, S on the third).
  std::string CompassLetters(int place) const {
    std::string letters;
    for (int direction : {0, 3, 1, 2})
      if (Lead(place, direction) != Nowhere) letters += "NESW"[direction];
    return letters;
  }

  // The fewest moves from place 1 to place, as the words typed.
  std::vector<std::string> WayTo(int place) const {
    std::vector<std::vector<std::string>> ways(PlaceCount() + 1);
    std::vector<bool> reached(PlaceCount() + 1, false);
    std::deque<int> next = {1};
    reached[1] = true;
    for (; !next.empty(); next.pop_front())
      for (int direction = 0; direction < 4; ++direction) {
        const int to = Lead(next.front(), direction);
        if (to == Nowhere || reached[to]) continue;
        reached[to] = true;
        ways[to] = ways[next.front()];
        ways[to].push_back(Words[direction]);
        next.push_back(to);
      }
    if (!reached.at(place)) throw std::logic_error("map.txt: no way to " + std::to_string(place));
    return ways[place];
  }

  static std::string Path() { return std::string(MORROWVANE_SCREENS_DIR) + "/map.txt"; }

  // map.txt's text for the moves of each place (by place - 1, in Words'
  // order), with the comments that say how to read it.
  static std::string Text(const std::vector<std::array<int, 4>>& leads) {
    std::string text =
        "# The island's map: for each place, where each move leads (\"-\": nowhere).\n"
        "# Places are numbered from 1 in this order; their count is the number of rows.\n"
        "# A place's compass shows the letters of the moves that lead somewhere.\n"
        "# Written from the game's places, not by hand:\n"
        "#   MORROWVANE_WRITE_SCREENS=1 build/tests/adventure_tests --gtest_filter='Screens.*'\n"
        "#\n"
        "# place  N  E  S  W\n";
    char row[64];
    for (size_t place = 1; place <= leads.size(); ++place) {
      std::snprintf(row, sizeof row, "  %-5zu", place);
      text += row;
      for (int lead : leads[place - 1]) {
        std::snprintf(row, sizeof row, "%3s", lead == Nowhere ? "-" : std::to_string(lead).c_str());
        text += row;
      }
      text += "\n";
    }
    return text;
  }

  // Reads map.txt; throws with the file and line on a fault.
  static IslandMap Read() {
    IslandMap map;
    const std::string path = Path();
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      std::istringstream fields(line);
      std::string place;
      if (!(fields >> place) || place[0] == '#') continue;
      std::array<int, 4> leads{};
      for (int& lead : leads) {
        std::string field;
        fields >> field;
        lead = field == "-" ? Nowhere : std::stoi(field);  // throws on a word
      }
      std::string more;
      if (place != std::to_string(map.PlaceCount() + 1) || !fields || fields >> more)
        throw std::runtime_error(path + ":" + std::to_string(number) + ": not \"place N E S W\"");
      map.leads_.push_back(leads);
    }
    for (const std::array<int, 4>& leads : map.leads_)
      for (int lead : leads)
        if (lead < Nowhere || lead > map.PlaceCount())
          throw std::runtime_error(path + ": a move leads to no place of the map");
    return map;
  }

 private:
  std::vector<std::array<int, 4>> leads_;  // by place - 1 and direction
};

// The map of tests/screens/map.txt, read once.
inline const IslandMap& Map() {
  static const IslandMap map = IslandMap::Read();
  return map;
}
