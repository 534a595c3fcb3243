/*
 * Checks what the player gains from the two ad placements, the offline multiplier and the timed
 * coin boost, and from buying the boost with gems. The tests press the buttons of a game started
 * by the fixture, let the scripted ads report a result, and then read the record, the screens, the
 * banner and the log. An ad has to be ready before its button is pressed, and the offline panel is
 * collected before the boost panel opens. Exact grants are compared without a frame in between,
 * because frames use up boost time.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/GameFixture.h"
#include "earnings/DoubleRewardPanel.h"
#include "earnings/EarningsManager.h"
#include "earnings/OfflineEarningPanel.h"
#include "earnings/RewardScreen.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

// The game after two hours away with one piece on the board: the offline panel is open.
class AdRewards : public GameFixture {
  protected:
    ScriptedAds& ads = platform.ads;

    // The shape callback runs last, so a test can override the piece and the stamp set here. The
    // stamp is counted back from the platform's clock, which makes the absence 7200 seconds.
    void StartAfterTwoHours(const std::function<void(Data&)>& shape = {}) {
        const std::string away = platform.clock.Now().AddSeconds(-7200).ToStamp();
        StartWith([&](Data& d) {
            d.tiersOwned[0] = 0;
            d.lastOnline = away;
            if (shape) {
                shape(d);
            }
        });
        Frame();
    }
    OfflineEarningPanel& Offline() { return *game.earnings.offlinePanel; }
    DoubleRewardPanel& Boost() { return *game.rewards.doubleRewardPanel; }
    Panel* OfflinePanel() { return game.screens.at(ScreenManager::OFFLINE_EARNINGS_INDEX).panel; }
    bool Shown(const char* key) { return game.ScreenByKey(key)->IsActiveSelf(); }
    std::string Banner() { return game.infoText->text; }
    void OpenBoostPanel() {
        // The offline panel is open after the start. Collecting closes it, and the boost rows of
        // AdFinish rely on that when they expect it to be inactive.
        game.earnings.offlineCollectBtn->onClick.Invoke();
        game.boostBtn->onClick.Invoke();
        Frame();
    }
};

// The placement also decides which panel's button the test presses. It is a view that owns no
// text, so a row has to name a string that outlives the suite.
struct FinishCase {
    const char* name;
    std::string_view placement;
    AdResult result;
};

class AdFinish : public AdRewards, public ::testing::WithParamInterface<FinishCase> {};

// Each placement's listener acts only on its own reports: a finished ad grants once and counts for the
// daily ad task, a failed one warns and tells the player, a skipped one does nothing at all.
TEST_P(AdFinish, GrantsOnlyForAFinishedAdOfItsOwnPlacement) {
    const FinishCase& c = GetParam();
    StartAfterTwoHours();
    const bool offline = c.placement == AdPlacement::OFFLINE_EARNINGS_MULTIPLY;
    if (!offline) {
        OpenBoostPanel();
    }
    // Without a ready ad the button only writes to the banner, and there would be no running ad to
    // finish.
    ads.SetReady(true);
    (offline ? game.earnings.offlineAdBtn : game.rewards.boostAdBtn)->onClick.Invoke();
    ASSERT_EQ(ads.Showing(), std::optional<std::string>(std::string(c.placement)));

    // The amount must be above 0, or three times it could not be told apart from no grant.
    const double earned = Offline().earnedAmount;
    ASSERT_GT(earned, 0);
    // Taken after the offline coins were paid, so the difference below is the ad's grant alone.
    const double coins = D().coins;
    const float boost = D().doubleRewardDuration;
    ASSERT_TRUE(ads.Finish(c.result));

    const bool finished = c.result == AdResult::Finished;
    // The ad adds three times the amount on top of what was already paid: 1000 earned offline
    // gives 3000 more.
    EXPECT_DOUBLE_EQ(D().coins, coins + (finished && offline ? earned * 3 : 0));
    EXPECT_FLOAT_EQ(D().doubleRewardDuration, boost + (finished && !offline ? 180.0f : 0.0f));
    EXPECT_EQ(D().watchedAdsToday, finished ? 1 : 0);
    EXPECT_EQ(Shown("rewardscreen"), finished && offline);
    // The offline panel stays for another try unless the reward screen replaced it.
    EXPECT_EQ(OfflinePanel()->IsActiveSelf(), offline && !finished);
    const bool failed = c.result == AdResult::Failed;
    EXPECT_EQ(Banner(), failed ? "Failed to load the ad" : "");
    // Exactly one warning is expected, so a second listener warning about the same report would
    // fail here too.
    EXPECT_EQ(platform.log.WarningCount(), failed ? 1 : 0);
    EXPECT_EQ(platform.log.Contains("The ad did not finish due to an error.", true), failed);
}

// The name field becomes the suffix of the test name, so GoogleTest needs it to be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Results, AdFinish,
    ::testing::Values(FinishCase{"OfflineFinished", AdPlacement::OFFLINE_EARNINGS_MULTIPLY,
                                 AdResult::Finished},
                      FinishCase{"OfflineSkipped", AdPlacement::OFFLINE_EARNINGS_MULTIPLY, AdResult::Skipped},
                      FinishCase{"OfflineFailed", AdPlacement::OFFLINE_EARNINGS_MULTIPLY, AdResult::Failed},
                      FinishCase{"BoostFinished", AdPlacement::DOUBLE_REWARD, AdResult::Finished},
                      FinishCase{"BoostSkipped", AdPlacement::DOUBLE_REWARD, AdResult::Skipped},
                      FinishCase{"BoostFailed", AdPlacement::DOUBLE_REWARD, AdResult::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdRewards, WithNoAdReadyTheOfflinePanelAsksToWaitAndTheBoostPanelSaysItFailed) {
    StartAfterTwoHours();
    game.earnings.offlineAdBtn->onClick.Invoke();
    EXPECT_EQ(Banner(), "Ad is not loading. Wait...");
    OpenBoostPanel();
    // The same lack of an ad gives a different text here, which also proves that this press
    // replaced the earlier banner.
    game.rewards.boostAdBtn->onClick.Invoke();
    EXPECT_EQ(Banner(), "Failed to load the ad");
    EXPECT_EQ(ads.Count("show"), 0);
    EXPECT_FLOAT_EQ(D().doubleRewardDuration, 0);
}

// However often the player asks, each panel hears a report once.
TEST_F(AdRewards, EachListenerIsRegisteredOnceAndGrantsOncePerAd) {
    StartAfterTwoHours();
    OpenBoostPanel();
    ads.SetReady(true);
    // Three presses lead to a single report. Registering on every press would make the panel hear
    // it three times, giving 540 seconds and three watched ads.
    for (int i = 0; i < 3; ++i) {
        game.rewards.boostAdBtn->onClick.Invoke();
        Frame();
    }
    ASSERT_TRUE(ads.Finish(AdResult::Finished));
    int boostListeners = 0;
    for (AdListener* l : ads.Listeners()) {
        boostListeners += l == static_cast<AdListener*>(&Boost()) ? 1 : 0;
    }
    EXPECT_EQ(boostListeners, 1);
    EXPECT_EQ(D().watchedAdsToday, 1);
    EXPECT_NEAR(D().doubleRewardDuration, 180.0f, 0.1f);
}

// The ad's three times the amount is announced on the reward screen and held back with the offline
// amount, so that the counter counts four times the amount in when the reward screen closes.
TEST_F(AdRewards, TheOfflineAdAddsThreeTimesAndTheCounterCountsFourTimesIn) {
    StartAfterTwoHours();
    // Replaces the amount of the two hours with a round one, so the texts can be compared with
    // 1000 and 3000.
    Offline().SetUp(1000);
    EXPECT_EQ(game.earnings.offlineAmountTxt->text, "+" + Utils::FormatedNumber(1000));
    EXPECT_EQ(game.earnings.offlineWatchAdAmountTxt->text, "+" + Utils::FormatedNumber(3000));
    const double earned = 1000;
    // The coins held back must match the amount set by hand, or the counter check below would
    // still contain the real absence.
    game.earnings.earningsManager->SetPendingCoins(earned);
    const double coins = D().coins;
    ads.SetReady(true);
    game.earnings.offlineAdBtn->onClick.Invoke();
    ASSERT_TRUE(ads.Finish(AdResult::Finished));

    EXPECT_DOUBLE_EQ(D().coins, coins + 3000);
    EXPECT_EQ(game.rewards.rewardAmountTxt->text, "+" + Utils::FormatedNumber(3000));
    EXPECT_TRUE(game.rewards.rewardCoinsImage->IsActiveSelf());
    Frame();
    // Held back are the 1000 from the absence and the 3000 from the ad, although the record
    // already contains both.
    EXPECT_EQ(game.coinText->text, Utils::FormatedNumber(D().coins - 4000));

    game.rewards.rewardClaimBtn->onClick.Invoke();
    // Claiming starts the count. These frames give it time to bring the held back amount to 0,
    // after which the text equals the coins in the record.
    for (int i = 0; i < 180; ++i) {
        Frame();
    }
    EXPECT_EQ(game.coinText->text, Utils::FormatedNumber(D().coins));
    EXPECT_FALSE(Shown("rewardscreen"));
}

struct BuyCase {
    const char* name;
    int32_t gems;
    float seconds;
    int32_t gemsAfter;
    float secondsAfter;
    const char* banner;
};

class BoostBuy : public AdRewards, public ::testing::WithParamInterface<BuyCase> {};

// 180 seconds for 5 gems, clamped at 1800; the gems go even when the cap drops the time.
TEST_P(BoostBuy, PaysFiveGemsForThreeMinutesUpToTheCap) {
    const BuyCase& c = GetParam();
    StartWith();
    D().gems = c.gems;
    // No frame runs between here and the checks, so the seconds are compared before any of them
    // are used up.
    D().doubleRewardDuration = c.seconds;
    game.boostBtn->onClick.Invoke();
    game.rewards.boostGemBtn->onClick.Invoke();
    EXPECT_EQ(D().gems, c.gemsAfter);
    EXPECT_FLOAT_EQ(D().doubleRewardDuration, c.secondsAfter);
    EXPECT_EQ(Banner(), c.banner);
}

// From 1700 seconds the sum would be 1880 and is cut to 1800, while 1620 reaches the cap exactly.
// Five gems are just enough and leave 0; with four, neither gems nor time change.
INSTANTIATE_TEST_SUITE_P(Purchases, BoostBuy,
                         ::testing::Values(BuyCase{"FromNothing", 20, 0, 15, 180, ""},
                                           BuyCase{"NearTheCap", 20, 1700, 15, 1800, ""},
                                           BuyCase{"AtTheCap", 20, 1800, 15, 1800, ""},
                                           BuyCase{"JustUnderTheCap", 20, 1620, 15, 1800, ""},
                                           BuyCase{"ExactlyFiveGems", 5, 0, 0, 180, ""},
                                           BuyCase{"FourGems", 4, 100, 4, 100, "Not enough gems"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdRewards, TheBarAndTimeFollowTheDoubleTimeAndTheButtonSwitchesToTheRocketAtZero) {
    StartWith();
    // The frame below takes off one FRAME, which leaves 900 of the 1800 seconds and a half-full
    // bar.
    D().doubleRewardDuration = 900 + FRAME;
    game.boostBtn->onClick.Invoke();
    Frame();
    EXPECT_NEAR(game.rewards.boostBarFill->fillAmount, 0.5f, 0.0001f);
    EXPECT_EQ(game.rewards.boostTimeLeftTxt->text, Utils::FormatedTime(D().doubleRewardDuration));
    EXPECT_TRUE(game.rewards.boostBtnTimeLeftTxt->IsActiveSelf());
    EXPECT_FALSE(game.boostRocket->IsActiveSelf());
    EXPECT_EQ(game.rewards.boostBtnTimeLeftTxt->text, Utils::FormatedTime(D().doubleRewardDuration));

    // The first frame leaves half a FRAME, so the time is still shown. The second would go below
    // zero, and the time has to stop at exactly 0.
    D().doubleRewardDuration = 1.5f * FRAME;
    Frame();
    EXPECT_TRUE(game.rewards.boostBtnTimeLeftTxt->IsActiveSelf());
    Frame();
    EXPECT_EQ(D().doubleRewardDuration, 0);
    EXPECT_FALSE(game.rewards.boostBtnTimeLeftTxt->IsActiveSelf());
    EXPECT_TRUE(game.boostRocket->IsActiveSelf());
    EXPECT_FLOAT_EQ(game.rewards.boostBarFill->fillAmount, 0);
}

}  // namespace
}  // namespace quorvane::test
