/*
 * Checks how numbers become text through a picture such as "##.###", from the bare string up to
 * the screen. Tables of cases run through one parameterised test that compares the result of
 * FormatPicture with the expected text. Below that, two ways of rounding to a number of decimals,
 * one direct and one through printed text, must agree over a large set of chosen and random
 * values. The last tests print through PrintFormatted on a fresh screen and read back the rows and
 * the cursor. Across the tables, a value too wide for its field is written in full behind a
 * percent sign and never cut.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "adventure/countdown.h"
#include "console/events/console_flags.h"
#include "console/screen/picture_format.h"
#include "support/fresh_screen.h"

using namespace console;

namespace {

// The game holds its numbers as 32-bit floats and passes them on as doubles.
double F(float value) { return value; }

struct PictureCase {
  const char* name;
  std::string picture;
  std::vector<double> values;
  std::string expected;
};

// gtest puts this into the test's name, so a case name may hold only letters and digits and must
// be unique within its table.
std::string CaseName(const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; }

// gtest finds this through the namespace of PictureCase and shows the name on failure; without it,
// it would fall back to dumping the object's bytes.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class Picture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Picture, Formats) {
  const PictureCase& c = GetParam();
  // FormatPicture returns an optional. An empty one equals no string, so a picture that is refused
  // fails its row.
  EXPECT_EQ(console::FormatPicture(c.picture, c.values), c.expected);
}

// Two fields split by a colon, as the game shows minutes and seconds.
INSTANTIATE_TEST_SUITE_P(
    MinutesAndSeconds, Picture,
    ::testing::Values(
        PictureCase{"NineFiftyNineAndAHalf", CountdownPicture, {F(9), F(59.5f)}, "   9:59.500"},
        PictureCase{"Zero", CountdownPicture, {F(0), F(0)}, "   0: 0.000"},
        PictureCase{"NineFiftyNinePointSeven", CountdownPicture, {F(9), F(59.7f)}, "   9:59.700"},
        PictureCase{"TwoFivePointTwoFive", CountdownPicture, {F(2), F(5.25f)}, "   2: 5.250"},
        PictureCase{"OneZero", CountdownPicture, {F(1), F(0)}, "   1: 0.000"},
        PictureCase{"ZeroNinePointTwoFive", CountdownPicture, {F(0), F(9.25f)}, "   0: 9.250"},
        PictureCase{"ZeroPointFour", CountdownPicture, {F(0), F(0.4f)}, "   0: 0.400"},
        // The minutes need more than three places.
        PictureCase{"MinutesOverflow", CountdownPicture, {F(1450), F(12.5f)}, " %1450:12.500"}),
    CaseName);

// Rounding comes before the width is checked: 99.9996 becomes 100.000, needs three places where
// "##" has two, and prints as "%100.000". The minus sign uses a place as well, so -145 overflows
// "###". In "#.###" the sign of -0.3 takes the only place and the zero before the point is
// dropped. Ties go away from zero: 2.5 gives 3, where printf would give 2.
INSTANTIATE_TEST_SUITE_P(
    Fields, Picture,
    ::testing::Values(PictureCase{"Nine", "###", {9}, "  9"},
                      PictureCase{"Ten", "###", {10}, " 10"},
                      PictureCase{"WiderThanThePlaces", "###", {1450}, "%1450"},
                      PictureCase{"NineQuarter", "##.###", {F(9.25f)}, " 9.250"},
                      PictureCase{"LeadingZero", "##.###", {F(0.4f)}, " 0.400"},
                      PictureCase{"CarryUp", "##.###", {F(59.9996f)}, "60.000"},
                      PictureCase{"Negative", "##.###", {F(-0.3f)}, "-0.300"},
                      PictureCase{"DecimalOverflow", "##.###", {F(100.25f)}, "%100.250"},
                      PictureCase{"CarryIntoOverflow", "##.###", {F(99.9996f)}, "%100.000"},
                      PictureCase{"CarryIntoOverflowNoPoint", "###", {999.5}, "%1000"},
                      PictureCase{"NoDecimalsRounds", "###", {9.7}, " 10"},
                      PictureCase{"HalfAwayFromZeroUp", "##.#", {0.25}, " 0.3"},
                      PictureCase{"HalfAwayFromZeroDown", "##.#", {-0.25}, "-0.3"},
                      PictureCase{"HalfOfAnEvenDigit", "#", {2.5}, "3"},
                      PictureCase{"HalfAtTheEighth", "#.##", {0.125}, "0.13"},
                      PictureCase{"SignTakesAPlace", "##", {-5}, "-5"},
                      PictureCase{"SignOverflows", "#", {-5}, "%-5"},
                      PictureCase{"NegativeOverflow", "###", {-145}, "%-145"},
                      PictureCase{"NoFreePlaceForTheZero", "#.###", {F(-0.3f)}, "-.300"},
                      PictureCase{"PointFirst", ".##", {0.5}, ".50"},
                      PictureCase{"PointFirstOverflow", ".##", {1.5}, "%1.50"},
                      PictureCase{"TrailingPoint", "##.", {5}, " 5."},
                      PictureCase{"RoundsToZeroWithoutSign", "##.###", {-0.0001}, " 0.000"},
                      PictureCase{"NegativeZero", "###", {-0.0}, "  0"},
                      // 1e12 + 4 * 2^-13 is 1000000000000.00048828125 exactly; its 17 digits
                      // end in ...0005, which rounds up at the third decimal.
                      PictureCase{"SeventeenDigitForm",
                                  "#############.###",
                                  {1e12 + 0.00048828125},
                                  "1000000000000.001"}),
    CaseName);

// Text outside the fields is copied as it stands. With values left over the picture starts again
// from its beginning; with too few, output ends just before the first field that has no value, so
// "## and ##" with 7 keeps " and ".
INSTANTIATE_TEST_SUITE_P(
    Pictures, Picture,
    ::testing::Values(PictureCase{"LiteralsAroundFields", "(##) ##!", {1, 2}, "( 1)  2!"},
                      PictureCase{"LonePointIsLiteral", "## . ##", {1, 2}, " 1 .  2"},
                      PictureCase{"StopsBeforeAFieldWithoutValue", "## and ##", {7}, " 7 and "},
                      PictureCase{"RepeatsForValuesLeft", "##,", {1, 2, 3}, " 1, 2, 3,"}),
    CaseName);

// Only 17 significant digits are kept and the rest are zeros: the largest float has 17 + 22 = 39
// digits, the largest double 17 + 292 = 309. Values that are not finite print as a name behind the
// percent sign, whatever the width of the field.
INSTANTIATE_TEST_SUITE_P(
    Extremes, Picture,
    ::testing::Values(
        PictureCase{"NaN", "##.###", {std::nan("")}, "%NAN"},
        PictureCase{"Infinity", "##.###", {HUGE_VAL}, "%INF"},
        PictureCase{"MinusInfinity", "###", {-HUGE_VAL}, "%-INF"},
        PictureCase{
            "LargestFloat", "###", {F(FLT_MAX)}, "%34028234663852886" + std::string(22, '0')},
        PictureCase{"LargestDouble",
                    "##.###",
                    {-DBL_MAX},
                    "%-17976931348623157" + std::string(292, '0') + ".000"},
        PictureCase{"Tiniest", "#.###", {std::numeric_limits<double>::denorm_min()}, "0.000"}),
    CaseName);

// The rounding the countdown takes on every pass, without the C library's
// formatting, against the rounding through its "%.16e" text: every
// thousandth's half-way point of a minute of seconds as floats and their
// neighbours, ties at the seventeenth digit, and doubles of every size.
TEST(Picture, RoundingWithoutTextMatchesRoundingThroughText) {
  std::vector<std::pair<double, int>> cases;
  for (int thousandths = 0; thousandths <= 60000; ++thousandths) {
    // The float nearest to a half-way point, such as 59.5005 for 59500. Three steps down and then
    // seven values upwards cover it with three neighbours on either side, where rounding to three
    // decimals changes its answer.
    float value = float((thousandths + 0.5) / 1000);
    for (int step = 0; step < 3; ++step) value = std::nextafter(value, 0.0f);
    for (int step = 0; step < 7; ++step, value = std::nextafter(value, 100.0f))
      cases.emplace_back(value, 3);
  }
  // The fixed seed gives the same random sequence on each run, so a mismatch can be reproduced.
  std::mt19937_64 random(25);
  for (int i = 0; i < 20000; ++i) {
    // 16-digit integers and a quarter: 18 digits, a tie at the seventeenth.
    const double whole = double(1'000'000'000'000'000 + random() % 1'000'000'000'000'000);
    // The whole part is below 2^51, where neighbouring doubles are at most 0.25 apart, so adding a
    // quarter or three quarters is exact and the tie is a real one.
    for (double quarter : {0.25, 0.75}) cases.emplace_back(whole + quarter, int(random() % 3));
    // Shifting by 11 leaves 53 bits, which a double holds exactly. The power of two runs from -80
    // to 9, so sizes reach from tiny fractions to nearly 2^62, each rounded to between 0 and 19
    // decimals.
    const double anySize = std::ldexp(double(random() >> 11), int(random() % 90) - 80);
    cases.emplace_back(anySize, int(random() % 20));
  }
  for (double tiny : {1e-5, std::nextafter(1e-5, 0.0), 4.9999999999999996e-6, 0.0})
    for (int decimals = 0; decimals <= 6; ++decimals) cases.emplace_back(tiny, decimals);
  for (const auto& [value, decimals] : cases) {
    const FixedDecimal fast = RoundToDecimals(value, decimals);
    const FixedDecimal text = RoundThroughText(value, decimals);
    // Stops at the first mismatch. Seventeen digits are enough to identify the double that caused
    // it.
    ASSERT_TRUE(fast == text) << std::setprecision(17) << value << " to " << decimals << ": \""
                              << fast.integer << "." << fast.fraction << "\" against \""
                              << text.integer << "." << text.fraction << "\"";
  }
}

TEST(Picture, NeedsAFieldAndAValue) {
  const std::vector<double> none, one = {1};
  EXPECT_EQ(console::FormatPicture("###", none), std::nullopt);
  // The point at the end has no # beside it, so it is literal text and not a field.
  EXPECT_EQ(console::FormatPicture("no field.", one), std::nullopt);
  EXPECT_EQ(console::FormatPicture("", one), std::nullopt);
}

using PrintFormattedTest = FreshScreen;

TEST_F(PrintFormattedTest, PrintsAPictureAsOneItem) {
  Locate(CountdownRow, CountdownColumn);
  PrintFormatted(CountdownPicture, {F(9), F(59.5f)}, LineEnd);
  // Columns count from 1, so CountdownColumn - 1 blanks stand before the text. The next three come
  // from the picture, whose minutes field is wider than the 9.
  EXPECT_EQ(Shown().Row(CountdownRow), std::string(CountdownColumn - 1, ' ') + "   9:59.500");
  EXPECT_EQ(CursorRow(), CountdownRow + 1);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_FALSE(console::ErrorPending());
}

TEST_F(PrintFormattedTest, NonFiniteValuesPrintWithoutError) {
  PrintFormatted(CountdownPicture, {std::nan(""), HUGE_VAL}, NoLineEnd);
  // The colon and the leading blank of the picture still print around the two overflowing fields.
  EXPECT_EQ(Shown().Row(1), " %NAN:%INF");
  EXPECT_FALSE(console::ErrorPending());
}

TEST_F(PrintFormattedTest, AHugeValueWrapsLikeAnyLongText) {
  PrintFormatted("###", {1e100}, NoLineEnd);
  const ScreenText screen = Shown();
  // The percent sign and the 101 digits make 102 characters: 80 fill the first row and 22 go on to
  // the second.
  EXPECT_EQ(screen.Row(1), "%1" + std::string(78, '0'));
  EXPECT_EQ(screen.Row(2), std::string(22, '0'));  // 1 and 100 zeros
}

}  // namespace
