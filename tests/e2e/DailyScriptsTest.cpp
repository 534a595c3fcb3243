// The daily reward streak played as a player would: a week of days, each a run of the game on its own
// calendar date, claimed from the daily panel and announced on the reward screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "board/TutorialManager.h"
#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

std::string Date(int day) {
    return (day < 10 ? "0" : "") + std::to_string(day);
}

// Day `day` of March 2025: the game opens, the daily panel is opened from the bottom bar and today's
// tile (or, when `doubled`, the double button with a watched ad) claims the reward.
std::string DayScript(int day, bool doubled, int gems) {
    const std::string tile = "dailyTile" + std::to_string(day);
    std::string s = "clock 2025-03-" + Date(day) + " 10:00:00\nstart\nwait 0.5\n";
    s += "expect-visible dailyBtn.badge\ntap dailyBtn\nwait 0.5\nexpect-visible dailyRewardPanel\n";
    if (doubled) {
        s += "ads ready\ntap dailyDoubleAdBtn\nads finish\n";
    } else {
        s += "tap " + tile + ".claim\n";
    }
    s += "expect-visible rewardScreen\nexpect-visible rewardGemsImage\nexpect-text rewardAmountTxt " +
         std::to_string(gems) + "\n";
    s += "tap rewardClaimBtn\nwait 0.5\nexpect-hidden dailyBtn.badge\n";
    // Today's claim is taken: the panel opens again with every button off.
    s += "tap dailyBtn\nwait 0.5\ntap " + tile + ".claim\nexpect-hidden rewardScreen\n";
    s += "dump day" + std::to_string(day) + ".json\nquit\n";
    return s;
}

// Seven days in a row, the fourth claimed with an ad: the week pays 5, 10, 10, 2 x 10, 15, 15 and 20
// gems, and the streak is back at day 1.
TEST(DailyScripts, AWeekOfClaimsWithOneDoubledByAnAd) {
    TempDir dir;
    SaveEditedRecord(dir, [](Json& record) {
        // Level 8 opens the daily rewards.
        record["highestTier"] = 7;
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
        record["gems"] = 0;
        record["lastDailyRewardRedeemed"] = "";
        record["dailyRewardStreak"] = 0;
    });
    const int paid[7] = {5, 10, 10, 20, 15, 15, 20};
    int gems = 0;
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        // The daily bonus of the day is taken already: nothing else opens over the board.
        Json record = day == 1
                          ? Json::parse(ReadFile(dir / "record.json"))
                          : Json::parse(ReadFile(dir / ("day" + std::to_string(day - 1) + ".json")))["data"];
        record["lastPremiumRedeemed"] = Date(day) + "/03/2025 09:00:00";
        WriteFile(dir / "record.json", record.dump());
        RunResult import = RunIn(dir.Path(), {"/bin/sh", "-c", "\"$0\" import --data-dir data < record.json",
                                              BinDir() + "/quorvane-save"});
        ASSERT_EQ(import.exitCode, 0) << import.err;

        const std::string script = "day" + std::to_string(day) + ".qs";
        WriteFile(dir / script, DayScript(day, day == 4, paid[day - 1]));
        RunResult r = RunScript(dir.Path(), script);
        ASSERT_EQ(r.exitCode, 0) << r.err;

        gems += paid[day - 1];
        const Json dump = Json::parse(ReadFile(dir / ("day" + std::to_string(day) + ".json")));
        const Json& d = dump["data"];
        EXPECT_EQ(d["gems"], gems);
        EXPECT_EQ(d["dailyRewardStreak"], day % 7);
        EXPECT_EQ(d["lastDailyRewardRedeemed"].get<std::string>().substr(0, 10), Date(day) + "/03/2025");
        EXPECT_EQ(d["watchedAdsToday"], day == 4 ? 1 : 0);
        bool logged = false;
        for (const Json& line : dump["log"]) {
            logged = logged || line["text"] == "Setting up reward screen";
        }
        EXPECT_EQ(logged, day == 4);
    }
    EXPECT_EQ(gems, 95);
}

}  // namespace
}  // namespace quorvane::test
