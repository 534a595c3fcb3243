#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "economy/NumberFormat.h"
#include "economy/Utils.h"
#include "state/DataManager.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUORVANE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANE_LEAK_CHECKED 1
#endif
#endif
#ifdef QUORVANE_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace quorvane {
namespace {

const NumberFormat GERMAN{".", ","};
const NumberFormat FRENCH{"\u202F", ","};
const NumberFormat SWISS{"\u2019", "."};
const NumberFormat PORTUGUESE{"", ","};

struct NumberCase {
    const char* name;
    double number;
    const char* english;
};

class FormatedNumber : public ::testing::TestWithParam<NumberCase> {
  protected:
    void SetUp() override { Utils::SetNumberRegion(NumberFormat::English()); }
    void TearDown() override { Utils::ResetNumberRegion(); }
};

TEST_P(FormatedNumber, English) {
    EXPECT_EQ(Utils::FormatedNumber(GetParam().number), GetParam().english);
}

constexpr double INF = std::numeric_limits<double>::infinity();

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

struct RegionCase {
    const char* name;
    NumberFormat region;
    double number;
    const char* text;
};

class FormatedNumberRegion : public ::testing::TestWithParam<RegionCase> {
  protected:
    void TearDown() override { Utils::ResetNumberRegion(); }
};

TEST_P(FormatedNumberRegion, UsesTheRegionsSeparators) {
    Utils::SetNumberRegion(GetParam().region);
    EXPECT_EQ(Utils::FormatedNumber(GetParam().number), GetParam().text);
}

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

struct FixedCase {
    const char* name;
    double value;
    int decimals;
    const char* text;
};

class NumberFormatFixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(NumberFormatFixed, RoundsFifteenDigitsThenHalvesAway) {
    EXPECT_EQ(NumberFormat::English().Format(GetParam().value, GetParam().decimals), GetParam().text);
}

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

struct TimeCase {
    const char* name;
    float duration;
    const char* text;
};

class FormatedTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatedTime, MinutesAndSeconds) {
    EXPECT_EQ(Utils::FormatedTime(GetParam().duration), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Economy, FormatedTime,
    ::testing::Values(TimeCase{"Zero", 0, "00:00"}, TimeCase{"SecondsFloored", 59.9f, "00:59"},
                      TimeCase{"MinutesAndSeconds", 125.5f, "02:05"},
                      TimeCase{"OneDoublePeriod", 180, "03:00"}, TimeCase{"Cap", 1800, "30:00"},
                      TimeCase{"NoHours", 6000, "100:00"},
                      TimeCase{"JustBelowTwoMinutes", 119.99999f, "01:59"},
                      TimeCase{"Fraction", 0.25f, "00:00"}, TimeCase{"NotANumber", std::nanf(""), "00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utils, VectorFormatedDropsTheDepth) {
    EXPECT_EQ(Utils::VectorFormated(Vector3{1.5f, -2.0f, 7.0f}), (Vector3{1.5f, -2.0f, 0.0f}));
}

TEST(Utils, FormatedCoinsShowsTheStoredCoins) {
    DataManager dataManager;
    DataManager::instance = &dataManager;
    dataManager.data = Data{};
    Utils::SetNumberRegion(NumberFormat::English());
    EXPECT_EQ(Utils::FormatedCoins(), "10.00K");
    dataManager.data.coins = 123456;
    dataManager.data.unlimitedMoney = true;
    EXPECT_EQ(Utils::FormatedCoins(), "123.46K");
    Utils::ResetNumberRegion();
    DataManager::instance = nullptr;
}

struct TableCase {
    const char* name;
    const char* locale;
    std::optional<NumberFormat> format;
};

class SeparatorTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(SeparatorTable, FindsTerritoryThenLanguage) {
    EXPECT_EQ(NumberFormat::FromTable(GetParam().locale), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Economy, SeparatorTable,
    ::testing::Values(
        TableCase{"German", "de_DE.UTF-8", GERMAN}, TableCase{"GermanAustria", "de_AT", GERMAN},
        TableCase{"GermanSwiss", "de_CH.UTF-8", SWISS}, TableCase{"French", "fr_FR", FRENCH},
        TableCase{"FrenchCanada", "fr_CA.UTF-8@euro", FRENCH}, TableCase{"FrenchSwiss", "fr_CH", SWISS},
        TableCase{"LanguageOnly", "es", GERMAN}, TableCase{"OddCase", "DE_de", GERMAN},
        TableCase{"PortugalNoGrouping", "pt_PT", PORTUGUESE}, TableCase{"Brazil", "pt_BR", GERMAN},
        TableCase{"Japanese", "ja_JP", NumberFormat::English()}, TableCase{"Unknown", "xx_YY", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberRegion, NoRegionInformationMeansEnglish) {
    for (const char* name :
         {"", "C", "POSIX", "C.UTF-8", "C.utf8", "xx_YY.UTF-8", "../../etc/passwd", "de/../x"}) {
        EXPECT_EQ(NumberFormat::ForLocaleName(name), NumberFormat::English()) << "'" << name << "'";
    }
    EXPECT_EQ(NumberFormat::ForLocaleName("de_DE.UTF-8"), GERMAN);
    EXPECT_EQ(NumberFormat::ForLocaleName("fr_FR.UTF-8"), FRENCH);
}

// Saves and restores the variables that name the region.
class EnvironmentRegion : public ::testing::Test {
  protected:
    static constexpr const char* VARIABLES[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    void SetUp() override {
        for (size_t i = 0; i < 3; ++i) {
            const char* value = getenv(VARIABLES[i]);
            saved[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(VARIABLES[i]);
        }
        Utils::ResetNumberRegion();
    }
    void TearDown() override {
        for (size_t i = 0; i < 3; ++i) {
            if (saved[i]) {
                setenv(VARIABLES[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(VARIABLES[i]);
            }
        }
        Utils::ResetNumberRegion();
    }

    std::optional<std::string> saved[3];
};

TEST_F(EnvironmentRegion, AllThenNumericThenLang) {
    EXPECT_EQ(NumberFormat::LocaleNameFromEnvironment(), "");
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(NumberFormat::LocaleNameFromEnvironment(), "en_US.UTF-8");
    setenv("LC_NUMERIC", "", 1);
    EXPECT_EQ(NumberFormat::LocaleNameFromEnvironment(), "en_US.UTF-8") << "an empty variable is skipped";
    setenv("LC_NUMERIC", "fr_FR.UTF-8", 1);
    EXPECT_EQ(NumberFormat::LocaleNameFromEnvironment(), "fr_FR.UTF-8");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(NumberFormat::LocaleNameFromEnvironment(), "de_DE.UTF-8");
}

TEST_F(EnvironmentRegion, ReadOnceThenKept) {
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Utils::FormatedNumber(1234), "1.234");
    setenv("LANG", "C", 1);
    EXPECT_EQ(Utils::FormatedNumber(12346), "12,35K") << "the region is read once";
    Utils::ResetNumberRegion();
    EXPECT_EQ(Utils::FormatedNumber(12346), "12.35K");
    unsetenv("LANG");
    Utils::SetNumberRegion(FRENCH);
    EXPECT_EQ(Utils::FormatedNumber(1234), "1\u202F234");
}

// With a locale compiled from the C library's sources, its own data gives the separators. Skipped where
// the locale sources or the compiler are missing.
TEST(NumberRegion, CLibraryLocaleData) {
    namespace fs = std::filesystem;
    if (!fs::exists("/usr/share/i18n/locales/de_DE") || !fs::exists("/usr/share/i18n/locales/fr_FR") ||
        (!fs::exists("/usr/bin/localedef") && !fs::exists("/bin/localedef"))) {
        GTEST_SKIP() << "no locale sources or localedef";
    }
    char pattern[] = "/tmp/quorvane-locales-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    for (const char* name : {"de_DE", "fr_FR"}) {
        const std::string command = std::string("localedef -c -i ") + name + " -f UTF-8 '" + dir + "/" +
                                    name + ".UTF-8' >/dev/null 2>&1";
        (void)std::system(command.c_str());
    }
    const bool built =
        fs::exists(dir + "/de_DE.UTF-8/LC_NUMERIC") && fs::exists(dir + "/fr_FR.UTF-8/LC_NUMERIC");
    const char* oldPath = getenv("LOCPATH");
    const std::optional<std::string> savedPath = oldPath ? std::optional<std::string>(oldPath) : std::nullopt;
    setenv("LOCPATH", dir.c_str(), 1);
    std::optional<NumberFormat> german, germanBare, french;
    if (built) {
#ifdef QUORVANE_LEAK_CHECKED
        // The C library keeps the search list of a LOCPATH lookup for the rest of the process.
        __lsan_disable();
#endif
        german = NumberFormat::FromCLibrary("de_DE.UTF-8");
        germanBare = NumberFormat::FromCLibrary("de_DE");
        french = NumberFormat::FromCLibrary("fr_FR.utf8");
#ifdef QUORVANE_LEAK_CHECKED
        __lsan_enable();
#endif
    }
    if (savedPath) {
        setenv("LOCPATH", savedPath->c_str(), 1);
    } else {
        unsetenv("LOCPATH");
    }
    fs::remove_all(dir);
    if (!built) {
        GTEST_SKIP() << "localedef could not build the locales";
    }
    EXPECT_EQ(german, GERMAN);
    EXPECT_EQ(germanBare, GERMAN) << "a name without codeset finds the UTF-8 form";
    EXPECT_EQ(french, FRENCH);
}

TEST(NumberRegion, CLibraryRefusesNamesThatAreNotPlain) {
    for (const char* name : {"/usr/lib/locale/C.utf8", "../C.utf8", "de DE", "de_DE;rm"}) {
        EXPECT_EQ(NumberFormat::FromCLibrary(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace quorvane
