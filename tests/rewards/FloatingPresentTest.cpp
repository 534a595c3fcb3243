#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/BoardManager.h"
#include "common/GameFixture.h"
#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "rewards/FloatingPresentManager.h"
#include "rewards/PresentRewardPanel.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

// The game with one piece earning on the board; frames of a quarter second, which add up exactly.
class Present : public GameFixture {
  protected:
    static constexpr float STEP = 0.25f;

    void Start(float configuredCooldown = 5, int32_t gems = 0) {
        Save([gems](Data& d) {
            d.tiersOwned[0] = 3;
            d.gems = gems;
        });
        StartGame([&] { game.present.presentManager->presentCooldown = configuredCooldown; });
    }
    // Runs frames for `seconds` (a multiple of STEP).
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += STEP) {
            Frame(STEP);
        }
    }
    FloatingPresentManager& Manager() { return *game.present.presentManager; }
    PresentRewardPanel& Panel() { return *game.shop.presentRewardPanel; }
    bool Shown() { return game.present.present->IsActiveSelf(); }
    int Floats() { return game.present.presentAnimator->PlayCount("Floating"); }
    bool PanelOpen() { return game.ScreenByKey("presentreward")->IsActiveSelf(); }
    std::string Screen() { return ScreenManager::instance->currentScreen; }
    std::string Offer() { return game.shop.presentAmountTxt->text; }
    std::string Banner() { return game.infoText->text; }
    // The tap on the floating present, with the draw of the offer set to `k`.
    void TapPresent(int32_t k) {
        platform.random.QueueInt(k);
        game.present.present->onClick.Invoke();
    }
    // The present has come and the player opened it with the golden box offer.
    void OpenBoxOffer() {
        Run(25);
        ASSERT_TRUE(Shown());
        TapPresent(1);
        ASSERT_TRUE(PanelOpen());
    }
};

struct TimingCase {
    const char* name;
    float configuredCooldown;
    // Seconds run after the first frame.
    float seconds;
    bool shown;
    int floats;
    // The countdown left: each coming restarts it at the full period.
    float countdown;
};

class PresentTiming : public Present, public ::testing::WithParamInterface<TimingCase> {};

// The present comes once per period (the configured cooldown and 20 seconds), and comes again, its
// animation starting over, while it is still there untaken.
TEST_P(PresentTiming, ComesEveryPeriodWhetherTakenOrNot) {
    const TimingCase& c = GetParam();
    Start(c.configuredCooldown);
    EXPECT_FLOAT_EQ(Manager().startingCooldown, c.configuredCooldown + 20);
    Run(c.seconds);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Floats(), c.floats);
    if (c.floats > 0) {
        EXPECT_EQ(game.present.presentAnimator->CurrentState(), "Floating");
    }
    EXPECT_NEAR(Manager().currentPresentCooldown, c.countdown, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, PresentTiming,
    // The first frame (a sixtieth) comes before the seconds run here.
    ::testing::Values(TimingCase{"HiddenJustBeforeThePeriod", 5, 24.75f, false, 0, 0.233f},
                      TimingCase{"ShownAfterThePeriod", 5, 25, true, 1, 25},
                      // A countdown at exactly zero has not run out yet.
                      TimingCase{"StillOnceAtTheSecondPeriod", 5, 50, true, 1, 0},
                      TimingCase{"ComesAgainUntaken", 5, 50.25f, true, 2, 25},
                      TimingCase{"ConfiguredCooldownAddsTwenty", 10, 29.75f, false, 0, 0.233f},
                      TimingCase{"ConfiguredCooldownShows", 10, 30, true, 1, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// While it shows, the present drifts to either side of where the scene put it, never further than its
// drift width, and each coming starts from that place again.
TEST_F(Present, ThePresentDriftsAroundItsPlaceAndComesBackToIt) {
    Start();
    const Vector3 home = game.present.present->localPosition;
    Run(25);
    ASSERT_TRUE(Shown());
    float leftmost = home.x, rightmost = home.x;
    for (int i = 0; i < 48; ++i) {
        Run(STEP);
        const Vector3 at = game.present.present->localPosition;
        leftmost = std::min(leftmost, at.x);
        rightmost = std::max(rightmost, at.x);
        EXPECT_FLOAT_EQ(at.y, home.y);
    }
    const float width = Manager().driftWidth;
    ASSERT_GT(width, 0);
    EXPECT_NEAR(rightmost - home.x, width, 0.05f * width);
    EXPECT_NEAR(home.x - leftmost, width, 0.05f * width);
    ScreenManager::instance->GoToScreen("presentreward");
    ScreenManager::instance->GoBack();
    Run(25.25f);
    ASSERT_TRUE(Shown());
    EXPECT_NEAR(game.present.present->localPosition.x, home.x, 0.1f * width);
}

// Leaving the panel without paying grants nothing, takes the present away and restarts the countdown.
TEST_F(Present, LeavingThePanelHidesThePresentAndRestartsTheCountdown) {
    Start();
    OpenBoxOffer();
    Run(5);
    const int32_t boxes = D().pendingGoldenBoxes;
    ScreenManager::instance->GoBack();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(D().pendingGoldenBoxes, boxes);
    EXPECT_FLOAT_EQ(Manager().currentPresentCooldown, 25);
    Run(24.75f);
    EXPECT_FALSE(Shown());
    Run(0.5f);
    EXPECT_TRUE(Shown());
}

// The draw decides the offer: coins for 350 seconds of plain income (a running boost does not count),
// or three golden boxes.
TEST_F(Present, TheTapOffersPlainIncomeCoinsOrThreeGoldenBoxes) {
    Start();
    D().doubleRewardDuration = 600;
    const double plain = BoardManager::GetCoinsPerSecond();
    ASSERT_GT(plain, 0);
    ASSERT_GT(BoardManager::GetCoinsPerSecondWithMultiplier(DataManager::GetDoubleDuration(),
                                                            DataManager::GetQuintupleDuration()),
              plain);
    game.earnings.earningsManager->pendingAmount = 40;

    TapPresent(0);
    EXPECT_EQ(Screen(), "presentreward");
    EXPECT_EQ(Panel().currentReward, PresentReward::Coins);
    EXPECT_DOUBLE_EQ(Panel().coinsReward, plain * 350);
    EXPECT_EQ(Offer(), "+" + Utils::FormatedNumber(plain * 350));
    EXPECT_TRUE(game.shop.presentCoinsImage->IsActiveSelf());
    EXPECT_FALSE(game.shop.presentGoldenBoxImage->IsActiveSelf());
    EXPECT_DOUBLE_EQ(game.earnings.earningsManager->pendingAmount, 0);
    ScreenManager::instance->GoBack();

    TapPresent(1);
    EXPECT_EQ(Panel().currentReward, PresentReward::GoldenBoxes);
    EXPECT_EQ(Offer(), "3 Golden Boxes");
    EXPECT_FALSE(game.shop.presentCoinsImage->IsActiveSelf());
    EXPECT_TRUE(game.shop.presentGoldenBoxImage->IsActiveSelf());
    // One fair draw of two per tap.
    ASSERT_GE(platform.random.draws.size(), 2u);
    const auto& last = platform.random.draws.back();
    EXPECT_EQ(last.min, 0);
    EXPECT_EQ(last.max, 2);
}

struct GemsCase {
    const char* name;
    int32_t gems;
    bool coinsOffer;
    bool granted;
};

class PresentForGems : public Present, public ::testing::WithParamInterface<GemsCase> {};

// Five gems buy the offer and close the panel; with fewer only the message shows and the panel stays.
TEST_P(PresentForGems, FiveGemsBuyTheOffer) {
    const GemsCase& c = GetParam();
    Start(5, c.gems);
    Run(25);
    TapPresent(c.coinsOffer ? 0 : 1);
    const double offer = Panel().coinsReward;
    const double coins = D().coins;
    const int32_t boxes = D().pendingGoldenBoxes;
    game.present.gemBtn->onClick.Invoke();

    EXPECT_EQ(D().gems, c.granted ? c.gems - 5 : c.gems);
    EXPECT_DOUBLE_EQ(D().coins, coins + (c.granted && c.coinsOffer ? offer : 0));
    EXPECT_EQ(D().pendingGoldenBoxes, boxes + (c.granted && !c.coinsOffer ? 3 : 0));
    EXPECT_EQ(Banner(), c.granted ? "" : "Not enough gems");
    EXPECT_EQ(PanelOpen(), !c.granted);
    EXPECT_EQ(Shown(), !c.granted);
    EXPECT_EQ(Screen(), c.granted ? "main" : "presentreward");
}

INSTANTIATE_TEST_SUITE_P(Gems, PresentForGems,
                         ::testing::Values(GemsCase{"ExactlyFiveForCoins", 5, true, true},
                                           GemsCase{"ExactlyFiveForBoxes", 5, false, true},
                                           GemsCase{"PlentyForBoxes", 12, false, true},
                                           GemsCase{"FourForCoins", 4, true, false},
                                           GemsCase{"NoneForBoxes", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PresentForAd : public Present, public ::testing::WithParamInterface<AdResult> {};

// A finished ad grants the offer, closes the panel and counts for the daily ad task; a skipped one does
// nothing; a failed one tells the player; either way the panel stays for another try.
TEST_P(PresentForAd, AFinishedAdGrantsTheOffer) {
    const AdResult result = GetParam();
    Start();
    OpenBoxOffer();
    const int32_t boxes = D().pendingGoldenBoxes;
    platform.ads.SetReady(true);
    game.present.adBtn->onClick.Invoke();
    ASSERT_EQ(platform.ads.Showing(), std::optional<std::string>("presentReward"));
    ASSERT_TRUE(platform.ads.Finish(result));

    const bool finished = result == AdResult::Finished;
    EXPECT_EQ(D().pendingGoldenBoxes, boxes + (finished ? 3 : 0));
    EXPECT_EQ(D().watchedAdsToday, finished ? 1 : 0);
    EXPECT_EQ(PanelOpen(), !finished);
    EXPECT_EQ(Shown(), !finished);
    EXPECT_EQ(Banner(), result == AdResult::Failed ? "Failed to load the ad" : "");
}

INSTANTIATE_TEST_SUITE_P(Results, PresentForAd,
                         ::testing::Values(AdResult::Finished, AdResult::Skipped, AdResult::Failed),
                         [](const auto& info) {
                             return std::string(info.param == AdResult::Finished  ? "Finished"
                                                : info.param == AdResult::Skipped ? "Skipped"
                                                                                  : "Failed");
                         });

TEST_F(Present, WithNoAdReadyThePanelSaysTheAdFailedToLoad) {
    Start();
    OpenBoxOffer();
    platform.ads.SetReady(false);
    game.present.adBtn->onClick.Invoke();
    EXPECT_EQ(Banner(), "Failed to load the ad");
    EXPECT_EQ(platform.ads.Count("show"), 0);
    EXPECT_TRUE(PanelOpen());
}

// The coins offer of a piece too dear behaves like a present: paid for, it grants the coins and takes the
// floating present away.
TEST_F(Present, TheCoinsOfferOfAPieceTooDearIsPaidWithGems) {
    Start(5, 7);
    Run(25);
    ASSERT_TRUE(Shown());
    D().coins = 10;
    game.board.boardManager->BuyNewObject(3, false);
    ASSERT_EQ(Screen(), "presentreward");
    const double offer = BoardManager::GetObjectPrice(3) * 1.1;
    EXPECT_DOUBLE_EQ(Panel().coinsReward, offer);

    game.present.gemBtn->onClick.Invoke();
    EXPECT_EQ(D().gems, 2);
    EXPECT_DOUBLE_EQ(D().coins, 10 + offer);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Manager().currentPresentCooldown, 25);
    EXPECT_EQ(Screen(), "main");
}

}  // namespace
}  // namespace quorvane::test
