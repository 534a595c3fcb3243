/*
 * Loads the leaderboard settings from a made-up environment and checks which source wins, which
 * values are refused and what the error says. A test fills the `variables` map, calls Load and
 * then looks at the result or at `error`, so the real environment plays no part.
 */
#include "online/LeaderboardSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/TempDir.h"

namespace quorvane {
namespace {

// Has exactly the required length. Being one repeated letter, any piece of four or more characters
// that leaks into a message contains "kkkk".
const std::string SECRET(63, 'k');

class LeaderboardSettingsTest : public ::testing::Test {
  protected:
    std::optional<LeaderboardSettings> Load() {
        // A message left from an earlier call must not satisfy a later check.
        error.clear();
        return LeaderboardSettings::Load(error, [this](const char* name) -> std::optional<std::string> {
            auto it = variables.find(name);
            return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    }

    TempDir dir;
    std::map<std::string, std::string> variables;
    std::string error;
};

TEST_F(LeaderboardSettingsTest, VariablesWinOverFilesAndFilesLoseTheirLineBreak) {
    // The last letter differs, so cutting more than the line break would show.
    TempDir::Write(dir / "secret", std::string(62, 'f') + "F\n");
    TempDir::Write(dir / "suffix", "wxyz\r\n");
    variables = {{"QUORVANE_LEADERBOARD_SECRET_FILE", dir / "secret"},
                 {"QUORVANE_LEADERBOARD_SUFFIX_FILE", dir / "suffix"},
                 {"QUORVANE_LEADERBOARD_URL", "https://example.org"}};
    auto fromFiles = Load();
    ASSERT_TRUE(fromFiles) << error;
    EXPECT_EQ(fromFiles->secret, std::string(62, 'f') + "F");
    EXPECT_EQ(fromFiles->suffix, "wxyz");
    EXPECT_EQ(fromFiles->url, "https://example.org");

    // The file variables stay set, so both sources compete here.
    variables["QUORVANE_LEADERBOARD_SECRET"] = SECRET;
    variables["QUORVANE_LEADERBOARD_SUFFIX"] = "abcd";
    auto direct = Load();
    ASSERT_TRUE(direct) << error;
    EXPECT_EQ(direct->secret, SECRET);
    EXPECT_EQ(direct->suffix, "abcd");
}

TEST_F(LeaderboardSettingsTest, BadValuesAreRefusedWithoutShowingTheSecret) {
    struct Case {
        std::string secret;
        std::string suffix;
        std::string message;
    };
    // One character short, one too many, then the right length with a space or DEL, which lie just
    // outside the accepted range.
    const Case cases[] = {
        {SECRET.substr(1), "abcd", "63 printable"},
        {SECRET + "k", "abcd", "63 printable"},
        {SECRET.substr(1) + " ", "abcd", "63 printable"},
        {SECRET.substr(1) + "\x7f", "abcd", "63 printable"},
        {SECRET, "abc", "four lower-case"},
        {SECRET, "abcD", "four lower-case"},
    };
    for (const Case& c : cases) {
        variables = {{"QUORVANE_LEADERBOARD_SECRET", c.secret}, {"QUORVANE_LEADERBOARD_SUFFIX", c.suffix}};
        EXPECT_FALSE(Load()) << c.secret;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find("kkkk"), std::string::npos) << error;
    }

    variables = {{"QUORVANE_LEADERBOARD_SUFFIX", "abcd"}};
    EXPECT_FALSE(Load());
    EXPECT_NE(error.find("QUORVANE_LEADERBOARD_SECRET"), std::string::npos) << error;

    variables = {{"QUORVANE_LEADERBOARD_SECRET_FILE", dir / "missing"},
                 {"QUORVANE_LEADERBOARD_SUFFIX", "abcd"}};
    EXPECT_FALSE(Load());
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace quorvane
