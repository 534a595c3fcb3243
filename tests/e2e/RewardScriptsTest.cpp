// The reward scripts: the offline ad bonus, the income boost bought and earned, the daily bonus of a
// first start, checked against the record the game stored.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// Builds the whole entry an ad show should leave in the dump's ads list, so a show for another
// placement is not taken for it.
Json Shown(const char* placement) {
    return Json{{"operation", "show"}, {"placement", placement}};
}

TEST(RewardScripts, AReturnAfterTwoHoursTakesTheAdBonusOfThreeTimesTheAmount) {
    TempDir dir;
    RunShipped(dir, "rewards_offline_ad.qs");
    const double before = Dump(dir, "offline_ad_before.json")["data"]["coins"];
    const double open = Dump(dir, "offline_ad_open.json")["data"]["coins"];
    const Json granted = Dump(dir, "offline_ad_granted.json");
    const double amount = open - before;
    // Stops here if the absence paid little or nothing, since with an amount of 0 the check of
    // four times the amount would hold even without a bonus.
    ASSERT_GT(amount, 100000);  // two hours of one piece's income
    // The absence itself is already in the coins, and the ad adds three times as much: 100 earned
    // would end as 400 above the start.
    EXPECT_DOUBLE_EQ(granted["data"]["coins"].get<double>() - before, 4 * amount);
    EXPECT_EQ(granted["data"]["watchedAdsToday"], 1);
    EXPECT_EQ(granted["currentScreen"], "rewardscreen");
    EXPECT_EQ(Count(granted["ads"], Shown("offlineEarningsMultiply")), 1);
    // The first tap found no ad ready and showed none.
    EXPECT_EQ(Count(granted["ads"], Json{{"operation", "isReady"}, {"placement", ""}}), 2);

    const Json counted = Dump(dir, "offline_ad_counted.json");
    EXPECT_EQ(counted["currentScreen"], "main");
    // Same total as while the reward screen was open, so closing it must not pay the bonus a
    // second time.
    EXPECT_DOUBLE_EQ(counted["data"]["coins"].get<double>(), before + 4 * amount);
}

TEST(RewardScripts, ABoostBoughtWithGemsAndOneEarnedWithAnAd) {
    TempDir dir;
    RunShipped(dir, "rewards_boost.qs");
    const Json bought = Dump(dir, "boost_bought.json");
    const Json& d = bought["data"];
    EXPECT_EQ(d["gems"], 35);
    EXPECT_NEAR(d["doubleRewardDuration"].get<double>(), 360, 1);
    // Two boosts but one ad: the one paid with gems must not count as a watched ad.
    EXPECT_EQ(d["watchedAdsToday"], 1);
    EXPECT_EQ(Count(bought["ads"], Shown("doubleReward")), 1);
}

TEST(RewardScripts, AFirstStartOnTheFirstPaysTheDailyBonusAfterTheLesson) {
    TempDir dir;
    RunShipped(dir, "rewards_daily_bonus.qs");
    const Json shown = Dump(dir, "daily_bonus_shown.json");
    EXPECT_EQ(shown["currentScreen"], "rewardscreen");
    EXPECT_EQ(shown["data"]["gems"], 40);
    // Only the date is compared, day first, as the time of day follows it in the stamp.
    EXPECT_EQ(shown["data"]["lastPremiumRedeemed"].get<std::string>().substr(0, 10), "01/03/2025");

    const Json claimed = Dump(dir, "daily_bonus_claimed.json");
    const Json& d = claimed["data"];
    int goldenOnBoard = 0;
    for (const Json& tier : d["goldenBoxesOnBoard"]) {
        goldenOnBoard += tier != -1 ? 1 : 0;
    }
    // Boxes may drop before the dump, so landed and waiting ones are added: 4 on the board and 6
    // pending also make 10.
    EXPECT_EQ(goldenOnBoard + d["pendingGoldenBoxes"].get<int>(), 10);
    EXPECT_EQ(d["gems"], 40);
}

}  // namespace
}  // namespace quorvane::test
