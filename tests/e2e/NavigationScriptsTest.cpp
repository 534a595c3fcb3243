// Navigation and the banner as a player meets them: the message about a save that could not be read.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/GameRun.h"
#include "platform/desktop/FilePreferenceStore.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

constexpr const char* NEW_GAME_MESSAGE =
    "Your save could not be read. It was kept aside and a new game was started.";

// A data dir whose preference file holds `save` under the key "save", as the game would have flushed it.
void StoreSave(const std::string& dataDir, const std::string& save) {
    FilePreferenceStore store(dataDir, nullptr);
    store.SetString("save", save);
    ASSERT_TRUE(store.Flush());
}

TEST(NavigationScripts, AnUnreadableSaveIsToldOnTheBannerAtStartAndOnlyOnce) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    StoreSave(dir / "data", "this is not a saved game");

    WriteFile(dir / "first.qs", std::string("clock 2025-03-01 10:00:00\n"
                                            "start\n"
                                            // The banner slides in: in its first frame it is still clear.
                                            "expect-hidden infoPanel\n"
                                            "wait 0.3\n"
                                            "expect-visible infoPanel\n"
                                            "expect-text infoText ") +
                                    NEW_GAME_MESSAGE +
                                    "\n"
                                    "screenshot problem.png\n"
                                    "dump first.json\n"
                                    "wait 3\n"
                                    "expect-hidden infoPanel\n"
                                    "quit\n");
    RunResult first = RunScript(dir.Path(), "first.qs");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    Json d = Json::parse(ReadFile(dir / "first.json"));
    EXPECT_EQ(d["info"], NEW_GAME_MESSAGE);
    EXPECT_EQ(d["currentScreen"], "");
    // The new game started in its place: the tutorial's first step, the new game's coins.
    EXPECT_EQ(d["data"]["tutorialStage"], 0);
    EXPECT_EQ(d["data"]["coins"], 10000);

    // The next start reads the new game's save: no message.
    WriteFile(dir / "second.qs",
              "clock 2025-03-01 10:05:00\nstart\nexpect-hidden infoPanel\ndump second.json\nquit\n");
    RunResult second = RunScript(dir.Path(), "second.qs");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(Json::parse(ReadFile(dir / "second.json"))["info"].is_null());
}

}  // namespace
}  // namespace quorvane::test
