// Every grant that is limited (once a day, three ad spins a day, once per task or step, once per offer)
// refuses itself where it pays, not only through the buttons it disables: a second call pays nothing,
// moves no stamp, streak or counter, tells the player nothing new and leaves a line in the log.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "content/TvCatalogue.h"
#include "common/GameFixture.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "rewards/DailyRewardsPanel.h"
#include "rewards/PremiumManager.h"
#include "rewards/PresentRewardPanel.h"
#include "rewards/SpinScreen.h"
#include "rewards/TasksManager.h"
#include "state/DataJson.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

class SecondGrant : public GameFixture {
  public:
    // The last day's claims, a day before the fixture's clock.
    std::string Yesterday() { return platform.clock.Now().AddSeconds(-86400.0).ToStamp(); }
    std::string Today() { return platform.clock.Now().ToStamp(); }

    // The whole saved record as text, to compare.
    std::string Record() { return DataJson::ToJson(D()); }

    DailyRewardsPanel& Daily() { return *game.daily.dailyRewardsPanel; }
    SpinScreen& Wheel() { return *game.spin.spinScreen; }
    PresentRewardPanel& Present() { return *game.shop.presentRewardPanel; }
    PremiumManager& Premium() { return *game.rewards.premiumManager; }
    // The ad being shown ends as watched to the end.
    void FinishAd() { ASSERT_TRUE(platform.ads.Finish(AdResult::Finished)); }
    // The claim button of the tasks panel's row of that name, pressed whether it is shown or not.
    void ClaimTask(const std::string& row) { S().FindAs<Button>(row + ".ClaimBtn")->onClick.Invoke(); }
    void TapTile(size_t day) { game.daily.tileButtons[day]->onClick.Invoke(); }
    void QueueDraw(int32_t value) { platform.random.QueueInt(value); }
    void ShowDoubleAd() {
        platform.ads.SetReady(true);
        game.daily.doubleAdBtn->onClick.Invoke();
        ASSERT_TRUE(platform.ads.Showing().has_value());
    }
};

using Step = std::function<void(SecondGrant&)>;

struct GrantCase {
    const char* name;
    // Shapes the saved record the game starts on.
    std::function<void(SecondGrant&, Data&)> shape;
    // What happens before the first grant; may be empty.
    Step before;
    Step first;
    Step second;
};

void PrintTo(const GrantCase& c, std::ostream* out) {
    *out << c.name;
}

class SecondGrants : public SecondGrant, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(SecondGrants, PayNothingAndChangeNothing) {
    const GrantCase& c = GetParam();
    StartWith([&](Data& d) {
        const size_t tiers = TvCatalogue::Entries().size();
        d.tierAmountGotCount = std::vector<int32_t>(tiers, 0);
        d.tierTaskRedeemed = std::vector<int32_t>(tiers, 0);
        c.shape(*this, d);
    });
    if (c.before) {
        c.before(*this);
    }
    const std::string start = Record();
    c.first(*this);
    ASSERT_NE(Record(), start) << "the first grant pays";

    const std::string paid = Record();
    const std::string banner = game.infoText->text;
    const std::string screen = ScreenManager::instance->currentScreen;
    const std::string announced = game.rewards.rewardAmountTxt->text;
    const size_t logged = platform.log.lines.size();
    c.second(*this);

    EXPECT_EQ(Record(), paid) << "the second grant changed the record";
    EXPECT_EQ(game.infoText->text, banner);
    EXPECT_EQ(ScreenManager::instance->currentScreen, screen);
    EXPECT_EQ(game.rewards.rewardAmountTxt->text, announced);
    ASSERT_GT(platform.log.lines.size(), logged) << "a refusal leaves a line in the log";
    EXPECT_FALSE(platform.log.lines.back().warning);
}

INSTANTIATE_TEST_SUITE_P(
    Grants, SecondGrants,
    ::testing::Values(
        GrantCase{"StreakClaim",
                  [](SecondGrant& t, Data& d) {
                      d.dailyRewardStreak = 2;
                      d.lastDailyRewardRedeemed = t.Yesterday();
                  },
                  {},
                  [](SecondGrant& t) { t.Daily().RedeemItem(); },
                  [](SecondGrant& t) { t.Daily().RedeemItem(); }},
        GrantCase{"FirstClaimEverThenAnother",
                  [](SecondGrant&, Data& d) {
                      d.dailyRewardStreak = 0;
                      d.lastDailyRewardRedeemed = "";
                  },
                  {},
                  [](SecondGrant& t) { t.Daily().RedeemItem(); },
                  [](SecondGrant& t) { t.Daily().RedeemItemDouble(); }},
        // A tile claimed while the doubled claim's ad is showing: the ad's end pays nothing.
        GrantCase{"DoubledClaimRacingAPlainOne",
                  [](SecondGrant& t, Data& d) {
                      d.dailyRewardStreak = 4;
                      d.lastDailyRewardRedeemed = t.Yesterday();
                  },
                  [](SecondGrant& t) { t.ShowDoubleAd(); }, [](SecondGrant& t) { t.TapTile(4); },
                  [](SecondGrant& t) { t.FinishAd(); }},
        GrantCase{"DoubledClaimTwice",
                  [](SecondGrant& t, Data& d) {
                      d.dailyRewardStreak = 6;
                      d.lastDailyRewardRedeemed = t.Yesterday();
                  },
                  [](SecondGrant& t) { t.ShowDoubleAd(); }, [](SecondGrant& t) { t.FinishAd(); },
                  [](SecondGrant& t) { t.Daily().OnAdFinished("dailyRewardDouble", AdResult::Finished); }},
        // The third ad spin of the day turns the wheel; a fourth finished ad does not.
        GrantCase{"AdSpinPastTheDailyLimit",
                  [](SecondGrant& t, Data& d) {
                      d.highestTier = 7;
                      d.spinsToday = 2;
                      d.lastSpinRedeemed = t.Today();
                  },
                  {},
                  [](SecondGrant& t) { t.Wheel().OnAdFinished("spinPlacement", AdResult::Finished); },
                  [](SecondGrant& t) { t.Wheel().OnAdFinished("spinPlacement", AdResult::Finished); }},
        GrantCase{"MergeTask",
                  [](SecondGrant&, Data& d) { d.mergedToday = 30; },
                  {},
                  [](SecondGrant& t) { t.ClaimTask("tasks.merge"); },
                  [](SecondGrant& t) { t.ClaimTask("tasks.merge"); }},
        GrantCase{"AdsTask",
                  [](SecondGrant&, Data& d) { d.watchedAdsToday = 3; },
                  {},
                  [](SecondGrant& t) { t.ClaimTask("tasks.ads"); },
                  [](SecondGrant& t) { t.ClaimTask("tasks.ads"); }},
        // The first step of level 4 is claimed; its next step needs ten more objects.
        GrantCase{"AchievementStep",
                  [](SecondGrant&, Data& d) { (*d.tierAmountGotCount)[3] = 5; },
                  {},
                  [](SecondGrant& t) { t.ClaimTask(TasksManager::AchievementRowName(4)); },
                  [](SecondGrant& t) { t.ClaimTask(TasksManager::AchievementRowName(4)); }},
        // The offer bought with gems, then an ad for it that ends after all.
        GrantCase{"PresentOfferBoughtThenAnAd", [](SecondGrant&, Data& d) { d.gems = 10; },
                  [](SecondGrant& t) {
                      t.QueueDraw(1);
                      t.Present().SetUpRandom();
                  },
                  [](SecondGrant& t) { t.Present().BuyWithGems(); },
                  [](SecondGrant& t) { t.Present().OnAdFinished("presentReward", AdResult::Finished); }},
        GrantCase{"PresentOfferBoughtTwice", [](SecondGrant&, Data& d) { d.gems = 10; },
                  [](SecondGrant& t) { t.Present().SetUpCoinsReward(1234); },
                  [](SecondGrant& t) { t.Present().BuyWithGems(); },
                  [](SecondGrant& t) { t.Present().BuyWithGems(); }},
        GrantCase{"PresentCoinsOfferForTwoAds", [](SecondGrant&, Data&) {},
                  [](SecondGrant& t) { t.Present().SetUpCoinsReward(1234); },
                  [](SecondGrant& t) { t.Present().OnAdFinished("presentReward", AdResult::Finished); },
                  [](SecondGrant& t) { t.Present().OnAdFinished("presentReward", AdResult::Finished); }},
        GrantCase{"DailyBonus",
                  [](SecondGrant& t, Data& d) { d.lastPremiumRedeemed = t.Yesterday(); },
                  {},
                  [](SecondGrant& t) { t.Premium().CheckDailyBonuses(); },
                  [](SecondGrant& t) { t.Premium().CheckDailyBonuses(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane::test
