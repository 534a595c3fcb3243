/*
 * Checks how a locale name becomes the separators used to write numbers. The name comes from
 * environment variables, and the separators from a built-in table or the C library's locale data,
 * with English when neither knows the region. The tests take these steps one by one, then go
 * through DesktopPlatform to the game's number formatting. Environment variables belong to the
 * whole process, so tests that change them put the old values back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/NumberRegions.h"
#include "common/TempDir.h"
#include "economy/Utils.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/LocaleNumberRegion.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, while Clang answers through __has_feature.
#define QUORVANE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a preprocessor without __has_feature could
// not parse it, even behind a defined() check on the same line.
#define QUORVANE_LEAK_CHECKED 1
#endif
#endif
#ifdef QUORVANE_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace quorvane {
namespace {

using namespace test;  // the regions' separators

// One row of the table test. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; an empty format means the table has no answer.
struct TableCase {
    const char* name;
    const char* locale;
    std::optional<NumberSeparators> format;
};

class SeparatorTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(SeparatorTable, FindsTerritoryThenLanguage) {
    EXPECT_EQ(LocaleNumberRegion::FromTable(GetParam().locale), GetParam().format);
}

// The rows show that a territory can differ from its language: de_CH is SWISS while de_AT is
// GERMAN, and pt_PT differs from pt_BR. Codeset and modifier do not matter, as in
// fr_CA.UTF-8@euro, and neither does letter case, as in DE_de.
INSTANTIATE_TEST_SUITE_P(
    Platform, SeparatorTable,
    ::testing::Values(TableCase{"German", "de_DE.UTF-8", GERMAN}, TableCase{"GermanAustria", "de_AT", GERMAN},
                      TableCase{"GermanSwiss", "de_CH.UTF-8", SWISS}, TableCase{"French", "fr_FR", FRENCH},
                      TableCase{"FrenchCanada", "fr_CA.UTF-8@euro", FRENCH},
                      TableCase{"FrenchSwiss", "fr_CH", SWISS}, TableCase{"LanguageOnly", "es", GERMAN},
                      TableCase{"OddCase", "DE_de", GERMAN},
                      TableCase{"PortugalNoGrouping", "pt_PT", PORTUGUESE},
                      TableCase{"Brazil", "pt_BR", GERMAN},
                      TableCase{"Japanese", "ja_JP", NumberSeparators::English()},
                      TableCase{"Unknown", "xx_YY", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike FromTable, which gives nullopt for xx_YY, ForLocaleName has an answer for such names too:
// English.
TEST(NumberRegion, NoRegionInformationMeansEnglish) {
    for (const char* name :
         {"", "C", "POSIX", "C.UTF-8", "C.utf8", "xx_YY.UTF-8", "../../etc/passwd", "de/../x"}) {
        EXPECT_EQ(LocaleNumberRegion::ForLocaleName(name), NumberSeparators::English()) << "'" << name << "'";
    }
    EXPECT_EQ(LocaleNumberRegion::ForLocaleName("de_DE.UTF-8"), GERMAN);
    EXPECT_EQ(LocaleNumberRegion::ForLocaleName("fr_FR.UTF-8"), FRENCH);
}

// Saves and restores the variables that name the region.
class EnvironmentRegion : public ::testing::Test {
  protected:
    static constexpr const char* VARIABLES[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    // Clears the variables after saving them, so the machine's own locale cannot decide a result.
    void SetUp() override {
        for (size_t i = 0; i < 3; ++i) {
            const char* value = getenv(VARIABLES[i]);
            // The value is copied because later changes to the environment may invalidate the
            // pointer from getenv.
            saved[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(VARIABLES[i]);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < 3; ++i) {
            if (saved[i]) {
                setenv(VARIABLES[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(VARIABLES[i]);
            }
        }
    }

    // Same order as VARIABLES. Empty means the variable was not set, which is kept apart from set
    // to an empty text so that TearDown can restore either.
    std::optional<std::string> saved[3];
};

// Sets the variables from weakest to strongest, without clearing the earlier ones, so each new
// answer shows that one overrides the other.
TEST_F(EnvironmentRegion, AllThenNumericThenLang) {
    EXPECT_EQ(LocaleNumberRegion::LocaleNameFromEnvironment(), "");
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(LocaleNumberRegion::LocaleNameFromEnvironment(), "en_US.UTF-8");
    setenv("LC_NUMERIC", "", 1);
    EXPECT_EQ(LocaleNumberRegion::LocaleNameFromEnvironment(), "en_US.UTF-8")
        << "an empty variable is skipped";
    setenv("LC_NUMERIC", "fr_FR.UTF-8", 1);
    EXPECT_EQ(LocaleNumberRegion::LocaleNameFromEnvironment(), "fr_FR.UTF-8");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(LocaleNumberRegion::LocaleNameFromEnvironment(), "de_DE.UTF-8");
}

TEST_F(EnvironmentRegion, ReadOnceWhenMade) {
    setenv("LANG", "de_DE.UTF-8", 1);
    LocaleNumberRegion region;
    setenv("LANG", "C", 1);
    EXPECT_EQ(region.Separators(), GERMAN) << "the region is read once";
    // A new object sees the changed variable, so the German answer above comes from the earlier
    // read and not from a setenv without effect.
    EXPECT_EQ(LocaleNumberRegion().Separators(), NumberSeparators::English());
}

TEST_F(EnvironmentRegion, TheDesktopPlatformGivesTheGameItsRegion) {
    // Must come before the platform is made, since the region is read at construction.
    setenv("LANG", "de_DE.UTF-8", 1);
    TempDir dir;
    DesktopPlatform::Options options;
    options.dataDir = dir.Path();
    options.logToStderr = false;
    DesktopPlatform platform(options);
    EXPECT_EQ(Utils::FormatedNumber(1234), "1.234");
    // 12346 is 12.346 thousands, rounded to 12.35 and written with the German decimal comma. The
    // call below passes its separators and so ignores the region.
    EXPECT_EQ(Utils::FormatedNumber(12346), "12,35K");
    EXPECT_EQ(Utils::FormatedNumber(12346, NumberSeparators::English()), "12.35K");
}

// With a locale compiled from the C library's sources, its own data gives the separators. Skipped where
// the locale sources or the compiler are missing.
TEST(NumberRegion, CLibraryLocaleData) {
    namespace fs = std::filesystem;
    if (!fs::exists("/usr/share/i18n/locales/de_DE") || !fs::exists("/usr/share/i18n/locales/fr_FR") ||
        (!fs::exists("/usr/bin/localedef") && !fs::exists("/bin/localedef"))) {
        GTEST_SKIP() << "no locale sources or localedef";
    }
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/quorvane-locales-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    for (const char* name : {"de_DE", "fr_FR"}) {
        // The slash in the output path makes localedef write a folder there instead of adding to
        // the system's locale archive. With -c it writes output even after warnings.
        const std::string command = std::string("localedef -c -i ") + name + " -f UTF-8 '" + dir + "/" +
                                    name + ".UTF-8' >/dev/null 2>&1";
        // A locale that cannot be built shows in the check below; its status says no more.
        [[maybe_unused]] const int status = std::system(command.c_str());
    }
    const bool built =
        fs::exists(dir + "/de_DE.UTF-8/LC_NUMERIC") && fs::exists(dir + "/fr_FR.UTF-8/LC_NUMERIC");
    const char* oldPath = getenv("LOCPATH");
    const std::optional<std::string> savedPath = oldPath ? std::optional<std::string>(oldPath) : std::nullopt;
    setenv("LOCPATH", dir.c_str(), 1);
    // Results are only collected here and compared after the cleanup, so neither a failed check
    // nor a skip leaves LOCPATH changed or the folder behind.
    std::optional<NumberSeparators> german, germanBare, french;
    if (built) {
#ifdef QUORVANE_LEAK_CHECKED
        // The C library keeps the search list of a LOCPATH lookup for the rest of the process.
        __lsan_disable();
#endif
        german = LocaleNumberRegion::FromCLibrary("de_DE.UTF-8");
        germanBare = LocaleNumberRegion::FromCLibrary("de_DE");
        // The folder was made as fr_FR.UTF-8, so this also checks that the other spelling of the
        // codeset finds it.
        french = LocaleNumberRegion::FromCLibrary("fr_FR.utf8");
#ifdef QUORVANE_LEAK_CHECKED
        // Must pair with the disable above, or later leaks in this thread would go unreported too.
        __lsan_enable();
#endif
    }
    if (savedPath) {
        setenv("LOCPATH", savedPath->c_str(), 1);
    } else {
        unsetenv("LOCPATH");
    }
    fs::remove_all(dir);
    // The skip returns from the test, so it waits until the environment and the folder are
    // restored.
    if (!built) {
        GTEST_SKIP() << "localedef could not build the locales";
    }
    EXPECT_EQ(german, GERMAN);
    EXPECT_EQ(germanBare, GERMAN) << "a name without codeset finds the UTF-8 form";
    EXPECT_EQ(french, FRENCH);
}

// Slashes, spaces and semicolons are refused. The first name may lead to a real locale on some
// machines, so the refusal has to come from the form of the name, not from a failed lookup.
TEST(NumberRegion, CLibraryRefusesNamesThatAreNotPlain) {
    for (const char* name : {"/usr/lib/locale/C.utf8", "../C.utf8", "de DE", "de_DE;rm"}) {
        EXPECT_EQ(LocaleNumberRegion::FromCLibrary(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace quorvane
