/*
 * Pins, character by character, the text the economy helpers write for numbers and for durations.
 * Each table row becomes a test of its own, run through the parameterised fixture declared just
 * above its body. The tables pass the separators in, so their results rest on no platform. The
 * last test instead uses the overload that looks the separators up; it needs to begin with no
 * platform alive and then sets up and changes a fake one step by step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/NumberRegions.h"
#include "economy/NumberFormat.h"
#include "economy/Utils.h"
#include "platform/fake/FakePlatform.h"
#include "state/DataManager.h"

namespace quorvane {
namespace {

using namespace test;  // the regions' separators

// One row of the English table. The name becomes the test's suffix, so it has to be unique within
// the table and made of letters, digits or underscores.
struct NumberCase {
    const char* name;
    double number;
    const char* english;
};

class FormatedNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatedNumber, English) {
    EXPECT_EQ(Utils::FormatedNumber(GetParam().number, NumberSeparators::English()), GetParam().english);
}

constexpr double INF = std::numeric_limits<double>::infinity();

// Whether to shorten is decided before rounding: 9999.6 is still below 10000, so it is written
// whole as 10,000 and not as 10.00K. The move to the next suffix is decided on the rounded
// thousands: 999.499 stays in K, while 999.5 reaches 1000 and becomes 1.00M. Letter pairs start at
// 1e15 with aa and go up by 1000, which puts zz at 1e90; 1e92 is therefore 100.00zz, and from 1e93
// on, infinity included, the text stays at 999.00zz. Negative numbers are grouped but not
// shortened, and lose their sign when they round to zero.
INSTANTIATE_TEST_SUITE_P(
    Economy, FormatedNumber,
    ::testing::Values(
        NumberCase{"Zero", 0, "0"}, NumberCase{"HalfAwayFromZero", 22.5, "23"},
        NumberCase{"Grouped", 1234, "1,234"}, NumberCase{"JustBelowShortening", 9999.6, "10,000"},
        NumberCase{"FirstShortened", 10000, "10.00K"}, NumberCase{"TwoDecimals", 12346, "12.35K"},
        NumberCase{"HalfInTheTestGoesEvenDown", 998500, "998.50K"},
        NumberCase{"BelowTheHalf", 999499, "999.50K"}, NumberCase{"HalfInTheTestGoesEvenUp", 999500, "1.00M"},
        NumberCase{"Millions", 1234567, "1.23M"}, NumberCase{"Trillion", 1e12, "1.00T"},
        NumberCase{"FirstLetterPair", 1e15, "1.00aa"}, NumberCase{"SixthPower", 1e18, "1.00bb"},
        NumberCase{"LastSuffix", 1e92, "100.00zz"}, NumberCase{"BeyondLastSuffix", 1e93, "999.00zz"},
        NumberCase{"FarBeyond", 1e300, "999.00zz"},
        NumberCase{"LargestDouble", std::numeric_limits<double>::max(), "999.00zz"},
        NumberCase{"Infinite", INF, "999.00zz"}, NumberCase{"Negative", -20000, "-20,000"},
        // 12.345 and 10.005 are stored a hair below the half; at 15 digits they are the half itself.
        NumberCase{"FifteenDigitsFirst", 12345, "12.35K"},
        NumberCase{"FifteenDigitsFirstAgain", 10005, "10.01K"}, NumberCase{"HalfOfOne", 0.5, "1"},
        NumberCase{"HalfNotToEven", 2.5, "3"}, NumberCase{"NegativeHalf", -2.5, "-3"},
        NumberCase{"NegativeRoundsToZero", -0.4, "0"}, NumberCase{"NegativeZero", -0.0, "0"},
        NumberCase{"NegativeHuge", -1e20, "-100,000,000,000,000,000,000"},
        NumberCase{"NegativeBeyondFifteenDigits", -12345678901234567.0, "-12,345,678,901,234,600"},
        NumberCase{"NotANumber", std::nan(""), "NaN"}, NumberCase{"NegativeInfinite", -INF, "-Infinity"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row that carries its own separators, so regions can be mixed in one table.
struct RegionCase {
    const char* name;
    NumberSeparators region;
    double number;
    const char* text;
};

class FormatedNumberRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(FormatedNumberRegion, UsesTheRegionsSeparators) {
    EXPECT_EQ(Utils::FormatedNumber(GetParam().number, GetParam().region), GetParam().text);
}

// Texts are compared byte by byte, and U+202F and U+2019 each take three bytes in UTF-8, so a
// separator cannot be held in a single char. The decimal separator also applies to the capped
// text, as 1e95 shows with 999,00zz.
INSTANTIATE_TEST_SUITE_P(Economy, FormatedNumberRegion,
                         ::testing::Values(RegionCase{"GermanGrouping", GERMAN, 1234, "1.234"},
                                           RegionCase{"GermanDecimals", GERMAN, 12346, "12,35K"},
                                           RegionCase{"GermanNegative", GERMAN, -1234567, "-1.234.567"},
                                           RegionCase{"GermanBeyond", GERMAN, 1e95, "999,00zz"},
                                           RegionCase{"FrenchGrouping", FRENCH, 9999.6, "10\u202F000"},
                                           RegionCase{"FrenchDecimals", FRENCH, 999499, "999,50K"},
                                           RegionCase{"SwissGrouping", SWISS, -20000, "-20\u2019000"},
                                           RegionCase{"SwissDecimals", SWISS, 1234567, "1.23M"},
                                           RegionCase{"NoGrouping", PORTUGUESE, 1234, "1234"},
                                           RegionCase{"NoGroupingDecimals", PORTUGUESE, 12346, "12,35K"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the number of decimals is given by the row, and no suffix is involved.
struct FixedCase {
    const char* name;
    double value;
    int decimals;
    const char* text;
};

class NumberFormatFixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(NumberFormatFixed, RoundsFifteenDigitsThenHalvesAway) {
    EXPECT_EQ(NumberFormat::Format(GetParam().value, GetParam().decimals, NumberSeparators::English()),
              GetParam().text);
}

// Rounding happens twice, first to 15 significant digits and then to the decimals. The double
// nearest 1.005 lies slightly below it, but at 15 digits it is 1.005 again and gives 1.01. Digits
// after the fifteenth turn into zeros: 1234567890123456789 keeps 123456789012346 and is filled up
// with four zeros. A carry may add a digit and with it a group, as from 999.995 to 1,000.00.
INSTANTIATE_TEST_SUITE_P(Economy, NumberFormatFixed,
                         ::testing::Values(FixedCase{"ZeroTwoDecimals", 0, 2, "0.00"},
                                           FixedCase{"HalfCent", 0.005, 2, "0.01"},
                                           FixedCase{"BelowHalfCent", 0.004999, 2, "0.00"},
                                           FixedCase{"StoredBelowHalf", 1.005, 2, "1.01"},
                                           FixedCase{"Tiny", 1e-300, 2, "0.00"},
                                           FixedCase{"NegativeTinyHasNoSign", -0.001, 2, "0.00"},
                                           FixedCase{"CarryIntoNewGroup", 999.995, 2, "1,000.00"},
                                           FixedCase{"CarryAllNines", 999999.5, 0, "1,000,000"},
                                           FixedCase{"WholeNumberKeepsDecimals", 7, 2, "7.00"},
                                           FixedCase{"SixteenthDigitDropped", 0.1234567890123456, 2, "0.12"},
                                           FixedCase{"LongWhole", 123456789012.345, 2, "123,456,789,012.35"},
                                           FixedCase{"FifteenDigitsThenZeros", 1234567890123456789.0, 2,
                                                     "1,234,567,890,123,460,000.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The duration is in seconds, in single precision.
struct TimeCase {
    const char* name;
    float duration;
    const char* text;
};

class FormatedTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatedTime, MinutesAndSeconds) {
    EXPECT_EQ(Utils::FormatedTime(GetParam().duration), GetParam().text);
}

// Seconds are cut off, not rounded: 119.99999 must give 01:59, since rounding up would show the
// next minute too early. Minutes run on past 59 because there is no hours field, so 6000 seconds
// are 100:00. NaN has no defined conversion to an integer in C++, yet the text expected for it is
// 00:00.
INSTANTIATE_TEST_SUITE_P(
    Economy, FormatedTime,
    ::testing::Values(TimeCase{"Zero", 0, "00:00"}, TimeCase{"SecondsFloored", 59.9f, "00:59"},
                      TimeCase{"MinutesAndSeconds", 125.5f, "02:05"},
                      TimeCase{"OneDoublePeriod", 180, "03:00"}, TimeCase{"Cap", 1800, "30:00"},
                      TimeCase{"NoHours", 6000, "100:00"},
                      TimeCase{"JustBelowTwoMinutes", 119.99999f, "01:59"},
                      TimeCase{"Fraction", 0.25f, "00:00"}, TimeCase{"NotANumber", std::nanf(""), "00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The extra parentheses around the expected vector are needed, as the preprocessor would split the
// macro's arguments at the commas inside bare braces.
TEST(Utils, VectorFormatedDropsTheDepth) {
    EXPECT_EQ(Utils::VectorFormated(Vector3{1.5f, -2.0f, 7.0f}), (Vector3{1.5f, -2.0f, 0.0f}));
}

// The texts on screen take the separators of the platform's number region, and English where the
// platform has none.
TEST(Utils, FormatedNumberWritesThePlayersRegion) {
    // A platform left over from another test would supply its own region and make the next check
    // meaningless, so the test stops here.
    ASSERT_EQ(Platform::instance, nullptr);
    EXPECT_EQ(Utils::FormatedNumber(12346), "12.35K") << "no platform";
    FakePlatform platform;
    // Set after construction and still expected to count: the separators are looked up at the time
    // of the call.
    platform.numberRegion.separators = GERMAN;
    EXPECT_EQ(Utils::FormatedNumber(1234), "1.234");
    EXPECT_EQ(Utils::FormatedNumber(12346), "12,35K");
    EXPECT_EQ(Utils::FormatedNumber(12346, NumberSeparators::English()), "12.35K")
        << "a fixed region ignores the player's";
    // Unlike the first check, the platform still exists and only its region is gone; both cases
    // must end in English.
    platform.platform.numberRegion = nullptr;
    EXPECT_EQ(Utils::FormatedNumber(1234), "1,234") << "a platform without a region";
}

}  // namespace
}  // namespace quorvane
