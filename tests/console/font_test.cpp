/*
 * Compares glyphs of the code page 437 font with patterns drawn as text, so that a mismatch prints
 * as a picture. Each table byte becomes one string, and the parameterised test runs once for each
 * glyph listed at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen/font_cp437.h"

namespace {

// A glyph drawn as 16 rows of 8 characters, '#' for a set pixel.
std::vector<std::string> Drawing(unsigned char code) {
  // The code is unsigned because box drawing characters such as 201 lie above 127 and would turn
  // negative as a signed char index.
  std::vector<std::string> rows;
  for (uint8_t bits : console::Cp437Font[code]) {
    std::string row;
    // The highest bit is the leftmost pixel: 0x10 has only bit 4 set and gives "...#....".
    for (int bit = 7; bit >= 0; --bit) row += (bits >> bit) & 1 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

struct KnownGlyph {
  unsigned char code;
  std::vector<std::string> rows;  // as in the VGA font
};

class FontGlyph : public ::testing::TestWithParam<KnownGlyph> {};

// Comparing whole vectors checks the number of rows too. The cast prints the code as a number,
// since a char would print as a character.
TEST_P(FontGlyph, MatchesTheVgaPattern) {
  EXPECT_EQ(Drawing(GetParam().code), GetParam().rows) << "code " << int(GetParam().code);
}

const std::string Blank = "........";

// The full block and the space cover the extremes, with every pixel set and none. The line glyphs
// run to the cell's edge, which lets neighbouring cells join.
INSTANTIATE_TEST_SUITE_P(
    Cp437, FontGlyph,
    ::testing::Values(KnownGlyph{'A',
                                 {Blank, Blank, "...#....", "..###...", ".##.##..", "##...##.",
                                  "##...##.", "#######.", "##...##.", "##...##.", "##...##.",
                                  "##...##.", Blank, Blank, Blank, Blank}},
                      // A descender reaches row 15.
                      KnownGlyph{'g',
                                 {Blank, Blank, Blank, Blank, Blank, ".###.##.", "##..##..",
                                  "##..##..", "##..##..", "##..##..", "##..##..", ".#####..",
                                  "....##..", "##..##..", ".####...", Blank}},
                      // Box drawing: the double top-left corner and the single cross.
                      KnownGlyph{201,
                                 {Blank, Blank, Blank, Blank, Blank, "..######", "..##....",
                                  "..##.###", "..##.##.", "..##.##.", "..##.##.", "..##.##.",
                                  "..##.##.", "..##.##.", "..##.##.", "..##.##."}},
                      KnownGlyph{
                          197,
                          {"...##...", "...##...", "...##...", "...##...", "...##...", "...##...",
                           "...##...", "########", "...##...", "...##...", "...##...", "...##...",
                           "...##...", "...##...", "...##...", "...##..."}},
                      KnownGlyph{219, std::vector<std::string>(16, "########")},
                      KnownGlyph{' ', std::vector<std::string>(16, Blank)}));

}  // namespace
