// Every screen file of tests/screens against the screen the headless game
// shows there, whole: each row's text and each cell's colours; and the
// island's map, map.txt, against the game's places.
//
// With MORROWVANE_WRITE_SCREENS=1 in the environment the tests write each
// file from what the game shows (the map from its places) instead, so that a
// change to a screen or to the island (a new place's turn screen, its row of
// the map) is a diff to review in tests/screens:
//
//   MORROWVANE_WRITE_SCREENS=1 build/tests/adventure_tests --gtest_filter='Screens.*'
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/places.h"
#include "game_script.h"
#include "island_map.h"
#include "screen_expect.h"

namespace {

constexpr const char* CountdownNote = "the countdown, columns 32 to 42: it changes on every pass";

struct ScreenCase {
  std::string name;
  std::vector<std::string> comment;     // the file's first lines
  std::map<int, std::string> openRows;  // rows that change while shown, and why
  std::function<void(GameScript&)> reach;
};

void Commands(GameScript& script, int place, std::initializer_list<const char*> lines) {
  script.Start();
  script.WalkTo(place);
  for (const char* line : lines) script.Command(line);
}

std::vector<ScreenCase> Cases() {
  std::vector<ScreenCase> cases = {
      {"introduction",
       {"The introduction, shown at the start until a key is pressed."},
       {},
       [](GameScript& script) { script.WaitUntil(500); }},
      {"help",
       {"\"HELP\" (or \"H\"), in any place; it needs two fresh keys."},
       {},
       [](GameScript& script) { Commands(script, 1, {"help"}); }},
      {"inventory",
       {"\"INVENTORY\", \"INV\", \"I\" or \"ITEMS\", in any place."},
       {},
       [](GameScript& script) { Commands(script, 1, {"inventory"}); }},
      {"use_flashlight",
       {"\"USE FLASHLIGHT\", in any place."},
       {},
       [](GameScript& script) { Commands(script, 1, {"use flashlight"}); }},
      {"examine_flashlight",
       {"\"EXAMINE FLASHLIGHT\", in any place."},
       {},
       [](GameScript& script) { Commands(script, 1, {"examine flashlight"}); }},
      {"examine_monster",
       {"\"EXAMINE MONSTER\", in place 8."},
       {},
       [](GameScript& script) { Commands(script, MonsterClearing, {"examine monster"}); }},
      {"return_to_boat",
       {"\"RETURN TO BOAT\", in place 9."},
       {},
       [](GameScript& script) { Commands(script, Shore, {"return to boat"}); }},
      {"ending_devoured",
       {"\"GO HOME\" in any place; row 30 is the end prompt."},
       {},
       [](GameScript& script) { Commands(script, 1, {"go home"}); }},
      {"ending_monster_slain",
       {"\"BEAT MONSTER TO DEATH\" in place 8; row 30 is the end prompt."},
       {},
       [](GameScript& script) { Commands(script, MonsterClearing, {"beat monster to death"}); }},
      {"ending_rowed_home",
       {"\"ROW HOME\" in place 9; row 30 is the end prompt."},
       {},
       [](GameScript& script) { Commands(script, Shore, {"row home"}); }},
      {"ending_timed_out",
       {"The time limit ran out during the command entry; row 30 is the end prompt."},
       {},
       [](GameScript& script) {
         script.Start();
         script.Wait(10 * 60 * 1000 + 2000);
       }},
  };
  for (int place = 1; place <= PlaceCount; ++place)
    cases.push_back({"turn_place_" + std::to_string(place),
                     {"Place " + std::to_string(place) +
                      "'s turn screen while the command is typed (nothing typed yet)."},
                     {{2, CountdownNote}},
                     [place](GameScript& script) { Commands(script, place, {}); }});
  return cases;
}

ScreenText Shown(const ScreenCase& c) {
  GameScript script;
  c.reach(script);
  const ScreenText& shot = script.SnapFrame();
  script.StopAndRun();
  return shot;
}

bool Writing() {
  const char* write = std::getenv("MORROWVANE_WRITE_SCREENS");
  return write && std::string(write) == "1";
}

// map.txt as the game's places make it: where each move leads from each.
std::string MapOfThePlaces() {
  std::vector<std::array<int, 4>> leads;
  for (const Place& place : Places) {
    const std::array<int, DirectionCount> moves = MovesOf(place);
    leads.push_back({moves[North], moves[East], moves[South], moves[West]});
  }
  return IslandMap::Text(leads);
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The screens are reached by walking the island by map.txt, so the map is
// written before them.
void WriteMap() {
  std::ofstream(IslandMap::Path()) << MapOfThePlaces();
  std::printf("wrote %s\n", IslandMap::Path().c_str());
}

TEST(Screens, TheMapIsTheGamesPlaces) {
  if (Writing()) return WriteMap();
  EXPECT_EQ(FileText(IslandMap::Path()), MapOfThePlaces())
      << IslandMap::Path() << " is not the game's places: write it with "
      << "MORROWVANE_WRITE_SCREENS=1 and review it";
}

TEST(Screens, EachFileIsTheScreenTheGameShows) {
  if (Writing()) WriteMap();
  for (const ScreenCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ScreenText shot = Shown(c);
    const std::string path = ExpectedScreen::PathOf(c.name);
    if (Writing()) {
      std::ofstream(path) << ScreenFile(shot, c.comment, c.openRows);
      std::printf("wrote %s\n", path.c_str());
      continue;
    }
    if (!std::ifstream(path)) {
      ADD_FAILURE() << "no " << path << ": write it with MORROWVANE_WRITE_SCREENS=1 and review it";
      continue;
    }
    const ExpectedScreen& expected = Screen(c.name);
    for (const auto& [row, note] : c.openRows)
      EXPECT_TRUE(expected.IsOpen(row)) << "row " << row << " changes while shown: " << note;
    const std::vector<std::string> differences = ScreenDifferences(expected, shot);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
  }
}

// A screen of several colours, laid out by hand: row 1 plain, row 3 a
// caption in white on blue with yellow and green text after it, a red cell
// in the corner; row 2 left open.
ScreenText ColouredScreen() {
  ScreenText shot;
  shot.rows = ExpectedScreen::Height, shot.columns = ExpectedScreen::Width;
  shot.cells.assign(size_t(shot.rows) * shot.columns, {' ', console::Black, console::Black});
  const auto put = [&shot](int row, int column, std::string_view text, int fg, int bg) {
    for (char ch : text)
      shot.cells[size_t(row - 1) * shot.columns + column++ - 1] = {static_cast<unsigned char>(ch),
                                                                   ch == ' ' ? bg : fg, bg};
  };
  put(1, 1, "plain text", console::LightGrey, console::Black);
  put(2, 30, "9:59.000", console::LightGrey, console::Black);
  put(3, 5, " Caption ", console::White, console::Blue);
  put(3, 14, "ab cd", console::Yellow, console::Black);
  put(3, 19, "x", console::Green, console::Black);
  put(3, 21, "more plain", console::LightGrey, console::Black);
  put(30, 80, " ", console::Black, console::Red);
  return shot;
}

// The file writer writes the spans a reader needs, and what it writes reads
// back as the screen it was written from; a cell of another colour is then
// named with its columns.
TEST(Screens, AWrittenFileReadsBackAsItsScreen) {
  ScreenText shot = ColouredScreen();
  const std::string file = ScreenFile(shot, {"A screen of several colours."}, {{2, "a clock"}});
  EXPECT_NE(file.find("# A screen of several colours.\ncolours LightGrey on Black\n|plain text\n"
                      "~ a clock\n|     Caption ab cdx more plain\n"
                      "colours 5-13 White on Blue\ncolours 14-18 Yellow on Black\n"
                      "colours 19 Green on Black\n"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("|\ncolours 80 LightGrey on Red\n"), std::string::npos) << file;

  const ExpectedScreen read = ExpectedScreen::Parse("written", "written", file);
  EXPECT_TRUE(read.IsOpen(2));
  EXPECT_EQ(read.Colours(3, 5), (CellColours{console::White, console::Blue}));
  EXPECT_EQ(read.Colours(3, 20), (CellColours{console::LightGrey, console::Black}));
  EXPECT_EQ(ScreenDifferences(read, shot), std::vector<std::string>{});

  shot.cells[size_t(3 - 1) * shot.columns + 15 - 1].foreground = console::White;  // the "b"
  shot.cells[size_t(1 - 1) * shot.columns + 1 - 1].ch = 'P';
  EXPECT_EQ(
      ScreenDifferences(read, shot),
      (std::vector<std::string>{"row 1: \"Plain text\", expected \"plain text\"",
                                "row 3, columns 15-15: White on Black, expected Yellow on Black"}));
}

// Faults in a screen file are named with the file and line.
TEST(Screens, AFaultyFileIsNamedWithItsLine) {
  const std::string rows = [] {
    std::string all;
    for (int row = 1; row <= 30; ++row) all += "|\n";
    return all;
  }();
  const struct {
    std::string text, fault;
  } cases[] = {
      {"colours 7 on 0\n" + rows, "f:1: \"7\" is no colour's name"},
      {"colours LightGrey on Navy\n" + rows, "f:1: \"Navy\" is no colour's name"},
      {"colours LightGrey over Black\n" + rows, "f:1: colours are written \"FG on BG\""},
      {"colours White on Black\ncolours 1-2 White on Blue\n" + rows,
       "f:2: a span's colours before"},
      {"colours White on Black\n|x\ncolours 0-2 White on Blue\n" + rows, "f:3: columns \"0-2\""},
      {"colours White on Black\n|x\ncolours 5-81 White on Blue\n" + rows, "f:3: columns \"5-81\""},
      {"colours White on Black\n|x\ncolours 5 White on Blue now\n" + rows, "f:3: more words"},
      {"colours White on Black\n|x\ncolours Red on Black\n" + rows,
       "f:3: the screen's colours after"},
      {"|x\n", "f:1: rows before the colours line"},
      {"colours White on Black\n|\n", "f: not 30 rows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      ExpectedScreen::Parse("f", "f", c.text);
      ADD_FAILURE() << "read without a fault";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.fault, 0), 0u) << error.what();
    }
  }
}

}  // namespace
