// The tasks panel as a player meets it: thirty merges on the board make the merge task claimable, the
// badge on the tasks button says so, and the claim pays its gems through the reward screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "board/TutorialManager.h"
#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

constexpr int MERGES = 30;

// One merge through the real pointer path: the bought TV on spot 10 onto its twin on spot 11, a new TV
// into the freed spot, the merged TV dragged onto the delete target and a new TV in its place. The board
// is full but for a frame or two, so no dropped box takes a spot the script counts on.
std::string OneMerge() {
    return "drag 10 11\n"
           "tap mainBuyBtn\n"
           "wait 0.9\n"
           "drag-delete 11\n"
           "tap mainBuyBtn\n";
}

TEST(TasksScripts, TheMergeTaskIsClaimedAfterThirtyMerges) {
    TempDir dir;
    SaveEditedRecord(dir, [](Json& record) {
        // Level 9 opens the tasks; its main buy button sells level 5 TVs.
        record["highestTier"] = 8;
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
        record["coins"] = 1e15;
        record["gems"] = 7;
        record["mergedToday"] = 0;
        // Today's daily bonus is taken already: nothing else drops onto the board or opens over it.
        record["lastPremiumRedeemed"] = "01/03/2025 10:00:00";
        record["pendingGoldenBoxes"] = 0;
        for (int i = 0; i < 12; ++i) {
            record["tiersOwned"][i] = i < 10 ? 0 : 4;
            record["boxesOnBoard"][i] = -1;
            record["goldenBoxesOnBoard"][i] = -1;
        }
    });
    std::string script =
        "clock 2025-03-01 10:00:05\n"
        "start\n"
        "expect-hidden tasksBtn.badge\n";
    for (int i = 0; i < MERGES; ++i) {
        if (i == MERGES - 1) {
            script += "expect-hidden tasksBtn.badge\ndump before.json\n";
        }
        script += OneMerge();
    }
    script +=
        "expect-visible tasksBtn.badge\n"
        "tap tasksBtn\n"
        "wait 0.3\n"
        "expect-visible tasksPanel\n"
        "expect-text tasks.merge.NumberTxt 30/30\n"
        "expect-visible tasks.merge.ClaimGlare\n"
        "screenshot tasks_claimable.png\n"
        "tap tasks.merge.ClaimBtn\n"
        "wait 0.3\n"
        "expect-visible rewardScreen\n"
        "expect-visible rewardGemsImage\n"
        "expect-text rewardAmountTxt 5\n"
        // The gems are in the state already; the counter holds them back until the reward screen closes.
        "expect-text gemText 7\n"
        "dump claimed.json\n"
        "screenshot tasks_reward.png\n"
        "back\n"
        "wait 0.3\n"
        "expect-visible tasksPanel\n"
        "expect-hidden rewardScreen\n"
        "expect-hidden tasksBtn.badge\n"
        "expect-visible tasks.ads\n"
        "wait 3\n"
        "expect-text gemText 12\n"
        "dump back.json\n"
        "quit\n";
    WriteFile(dir / "merges.qs", script);
    RunResult r = RunScript(dir.Path(), "merges.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Json before = Json::parse(ReadFile(dir / "before.json"));
    EXPECT_EQ(before["data"]["mergedToday"], MERGES - 1);
    const Json claimed = Json::parse(ReadFile(dir / "claimed.json"));
    EXPECT_EQ(claimed["data"]["mergedToday"], MERGES);
    EXPECT_EQ(claimed["data"]["mergeTaskRedeemed"], true);
    EXPECT_EQ(claimed["data"]["gems"], 7 + 5);
    EXPECT_EQ(claimed["currentScreen"], "rewardscreen");
    EXPECT_EQ(claimed["previousScreen"], "tasks");
    const Json back = Json::parse(ReadFile(dir / "back.json"));
    EXPECT_EQ(back["currentScreen"], "tasks");
    EXPECT_EQ(back["data"]["gems"], 7 + 5);
}

}  // namespace
}  // namespace quorvane::test
