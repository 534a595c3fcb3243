// The settings panel as a player meets it: the switches, the name and the links, which a headless run
// records instead of opening.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// The variables must be set before RunScript starts the game, since a child process gets its
// environment when it is created. The last argument of setenv replaces a value the developer's
// shell may already hold. They stay set for later tests in the same process.
TEST(SettingsScripts, TheSwitchesAndTheNameAreSavedAndTheLinksAreRecordedInOrder) {
    // The addresses are settings of the environment, which the run inherits.
    ASSERT_EQ(setenv("QUORVANE_PRIVACY_URL", "https://legal.example.org/privacy", 1), 0);
    ASSERT_EQ(setenv("QUORVANE_TERMS_URL", "https://legal.example.org/terms", 1), 0);
    ASSERT_EQ(setenv("QUORVANE_FEEDBACK_EMAIL", "players@example.org", 1), 0);
    TempDir dir;
    WriteFile(dir / "settings.qs",
              "clock 2025-03-01 10:00:00\n"
              "start\n"
              "tap settingsBtn\n"
              "wait 0.5\n"
              "expect-visible soundSwitch.on\n"
              "expect-hidden soundSwitch.off\n"
              "tap soundSwitch\n"
              "expect-visible soundSwitch.off\n"
              "tap unlimitedMoneySwitch\n"
              "expect-text coinText UNLIMITED\n"
              "type nameInputField Night Owl\n"
              "tap privacyBtn\n"
              "tap termsBtn\n"
              "tap feedbackBtn\n"
              "screenshot settings.png\n"
              "dump settings.json\n"
              "quit\n");
    RunResult run = RunScript(dir.Path(), "settings.qs");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json d = Json::parse(ReadFile(dir / "settings.json"));
    // Sound was tapped once from on, so it ends off; music was never touched and shows that the
    // switches are independent.
    EXPECT_EQ(d["data"]["soundOn"], false);
    EXPECT_EQ(d["data"]["musicOn"], true);
    EXPECT_EQ(d["data"]["unlimitedMoney"], true);
    EXPECT_EQ(d["data"]["username"], "Night Owl");

    const Json& links = d["links"];
    // The links are indexed below, so a missing one has to end the test here, with the list
    // printed.
    ASSERT_EQ(links.size(), 3u) << links.dump();
    EXPECT_EQ(links[0], "https://legal.example.org/privacy");
    EXPECT_EQ(links[1], "https://legal.example.org/terms");
    // Only the two ends of the mail link are fixed here, because the text between them, starting
    // with the version, can vary.
    const std::string mail = links[2];
    const std::string start =
        "mailto:players@example.org?subject=%5BQuorvane%5D%20Feedback&body=Version%3A%20";
    EXPECT_EQ(mail.substr(0, start.size()), start);
    // Nine is the length of the expected ending, three escapes of three characters: carriage
    // return, line feed and space.
    EXPECT_EQ(mail.substr(mail.size() - 9), "%0D%0A%20");
    // In a mailto link a plus sign stands for itself, so spaces have to be written as %20.
    EXPECT_EQ(mail.find('+'), std::string::npos);
}

}  // namespace
}  // namespace quorvane::test
