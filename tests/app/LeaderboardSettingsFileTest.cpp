/*
 * Checks how the leaderboard's settings are read from a file in the data folder, which source wins
 * when an environment variable is set too, and what reason is given when loading fails. The tests
 * put real files or pipes into a temporary folder and load from it; a failed load gives an empty
 * optional and an error text. The environment belongs to the whole process, so the fixture clears
 * it around each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/LeaderboardSettingsFile.h"
#include "common/TempDir.h"

namespace quorvane {
namespace {

// Two different secrets of the same accepted length, so a test can tell which source a loaded
// secret came from.
const std::string SECRET_A(63, 'a');
const std::string SECRET_B(63, 'b');

class LeaderboardSettingsFileTest : public ::testing::Test {
  protected:
    TempDir dir;

    LeaderboardSettingsFileTest() {
        // A variable outranks the file, so one already set in the shell that runs the tests would
        // change their results.
        for (const char* name :
             {LeaderboardSettings::SECRET_VARIABLE, LeaderboardSettings::SECRET_FILE_VARIABLE,
              LeaderboardSettings::SUFFIX_VARIABLE, LeaderboardSettings::SUFFIX_FILE_VARIABLE,
              LeaderboardSettings::URL_VARIABLE}) {
            unsetenv(name);
        }
    }
    // The secret's variable is the only one a test here sets; left behind, it would reach other
    // tests in the same process.
    ~LeaderboardSettingsFileTest() override { unsetenv(LeaderboardSettings::SECRET_VARIABLE); }

    void WriteSettings(const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // a load; another call replaces it.
        std::ofstream(dir / LeaderboardSettingsFile::NAME) << text;
    }
};

TEST_F(LeaderboardSettingsFileTest, TheDataDirFileSetsTheLeaderboardAndVariablesWin) {
    WriteSettings("# the local service\nQUORVANE_LEADERBOARD_SECRET=" + SECRET_A +
                  "\r\nQUORVANE_LEADERBOARD_SUFFIX=abcd\nQUORVANE_LEADERBOARD_URL=http://127.0.0.1:9000\n");
    std::string error;
    auto settings = LeaderboardSettingsFile::Load(dir.Path(), error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->secret, SECRET_A) << "a line's carriage return is not part of its value";
    EXPECT_EQ(settings->suffix, "abcd");
    EXPECT_EQ(settings->url, "http://127.0.0.1:9000");

    setenv(LeaderboardSettings::SECRET_VARIABLE, SECRET_B.c_str(), 1);
    settings = LeaderboardSettingsFile::Load(dir.Path(), error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->secret, SECRET_B);
}

TEST_F(LeaderboardSettingsFileTest, WithoutSettingsTheLeaderboardIsOffAndTheReasonHoldsNoSecret) {
    std::string error;
    EXPECT_FALSE(LeaderboardSettingsFile::Load(dir.Path(), error).has_value());
    EXPECT_NE(error.find("secret"), std::string::npos) << error;

    // Sixty-two letters and a blank match the 63 characters of SECRET_A in length, yet are
    // refused. Finding four letters in a row would show that the message repeats part of the
    // value.
    WriteSettings("QUORVANE_LEADERBOARD_SECRET=" + SECRET_A.substr(1) +
                  " \nQUORVANE_LEADERBOARD_SUFFIX=abcd\n");
    EXPECT_FALSE(LeaderboardSettingsFile::Load(dir.Path(), error).has_value());
    EXPECT_EQ(error.find("aaaa"), std::string::npos) << error;
}

// A pipe in the file's place is no settings file: the start reads past it instead of waiting on it.
TEST_F(LeaderboardSettingsFileTest, APipeInTheFilesPlaceIsNotWaitedOn) {
    // Nothing opens this pipe for writing, so a plain blocking open for reading would hang the
    // test here.
    ASSERT_EQ(mkfifo((dir / LeaderboardSettingsFile::NAME).c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(LeaderboardSettingsFile::Load(dir.Path(), error).has_value());
    EXPECT_NE(error.find("secret"), std::string::npos) << error;
}

// The file of the secret (or the suffix) is read as every file is: a pipe there is refused, not waited on,
// and the reason names the file.
TEST_F(LeaderboardSettingsFileTest, AKeyFileThatIsAPipeIsRefusedWithItsReason) {
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string secretFile = dir / "secret";
    TempDir::Write(secretFile, SECRET_A + "\n");
    // The first case fails at the secret; the second has a good secret file, so the load gets as
    // far as the suffix's pipe.
    const struct {
        std::string settings;
        std::string error;
    } cases[] = {
        {"QUORVANE_LEADERBOARD_SECRET_FILE=" + pipe + "\nQUORVANE_LEADERBOARD_SUFFIX=abcd\n",
         "cannot read the leaderboard secret file " + pipe + ": not a plain file"},
        {"QUORVANE_LEADERBOARD_SECRET_FILE=" + secretFile + "\nQUORVANE_LEADERBOARD_SUFFIX_FILE=" + pipe + "\n",
         "cannot read the leaderboard suffix file " + pipe + ": not a plain file"},
    };
    for (const auto& c : cases) {
        WriteSettings(c.settings);
        std::string error;
        EXPECT_FALSE(LeaderboardSettingsFile::Load(dir.Path(), error).has_value());
        EXPECT_EQ(error, c.error);
    }
    WriteSettings("QUORVANE_LEADERBOARD_SECRET_FILE=" + secretFile + "\nQUORVANE_LEADERBOARD_SUFFIX=abcd\n");
    std::string error;
    const auto settings = LeaderboardSettingsFile::Load(dir.Path(), error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->secret, SECRET_A) << "the file's line break is not part of the secret";
}

}  // namespace
}  // namespace quorvane
