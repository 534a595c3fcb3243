/*
 * Checks what the coin and gem counters display while part of a balance is held back, counted in
 * or spent. The record holds the full amount at once, and the coin and gem managers keep a pending
 * part that the counters leave out until a count is started. Coin texts are rewritten during a
 * frame, so those tests run one before reading, whereas spending gems shows without a frame. Times
 * are passed as single large frames, which makes each point of a count exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "EarningsScene.h"
#include "earnings/CurrencyDisplay.h"
#include "earnings/GemTextUpdater.h"
#include "earnings/GemsDisplayManager.h"
#include "engine/Image.h"

namespace quorvane {
namespace {

// The top bar's counters over the earnings scene: the main coin counter (with income and badge), a
// second coin counter without income, and two gem counters.
class Counters : public ::testing::Test {
  protected:
    Counters() {
        gems = s.scene.AddComponent<GemsDisplayManager>();
        Element& root = s.scene.Root();
        coinTxt = root.AddChild<Text>("coins");
        incomeTxt = root.AddChild<Text>("income");
        badge = root.AddChild<Image>("badge");
        multiplierTxt = badge->AddChild<Text>("multiplier");
        main = s.scene.AddComponent<CurrencyDisplay>(coinTxt);
        main->numberTxt = coinTxt;
        main->coinsPerSecondsTxt = incomeTxt;
        main->multiplierTxt = multiplierTxt;
        main->multiplierBadge = badge;
        main->earningManager = s.earnings;
        shopCoinTxt = root.AddChild<Text>("shopCoins");
        // This counter gets no income text, badge or multiplier, so it has just a number to write.
        shop = s.scene.AddComponent<CurrencyDisplay>(shopCoinTxt);
        shop->numberTxt = shopCoinTxt;
        shop->earningManager = s.earnings;
        gemTxt = root.AddChild<Text>("gems");
        gemTxt2 = root.AddChild<Text>("gems2");
        gemCounter = s.scene.AddComponent<GemTextUpdater>(gemTxt);
        gemCounter->gemsTxt = gemTxt;
        gemCounter2 = s.scene.AddComponent<GemTextUpdater>(gemTxt2);
        gemCounter2->gemsTxt = gemTxt2;
    }

    // Starts with 1,000 coins, so that the coin texts stay below the shortened form.
    void Start(Data d = EarningsScene::OnePiece()) {
        // Overwrites the coins of the record passed in; its gems, boosts and flags are kept.
        d.coins = 1000;
        s.StoreRecord(d, 0);
        s.Start();
    }
    // Runs one frame of the given length rather than many short ones. The scene allows up to 100
    // seconds before it would clamp the frame.
    void Run(float seconds) { s.scene.Frame(seconds); }

    EarningsScene s;
    GemsDisplayManager* gems = nullptr;
    CurrencyDisplay* main = nullptr;
    CurrencyDisplay* shop = nullptr;
    GemTextUpdater* gemCounter = nullptr;
    GemTextUpdater* gemCounter2 = nullptr;
    Text* coinTxt = nullptr;
    Text* incomeTxt = nullptr;
    Image* badge = nullptr;
    Text* multiplierTxt = nullptr;
    Text* shopCoinTxt = nullptr;
    Text* gemTxt = nullptr;
    Text* gemTxt2 = nullptr;
};

TEST_F(Counters, TheCoinCounterShowsTheCoinsLessThoseHeldBack) {
    Start();
    // The start paid one step (45) with nothing held back.
    EXPECT_EQ(coinTxt->text, "1,045");
    // 1,045 less the 945 held back leaves 100 on both coin counters.
    s.earnings->SetPendingCoins(945);
    Run(0.1f);
    EXPECT_EQ(coinTxt->text, "100");
    EXPECT_EQ(shopCoinTxt->text, "100");
    EXPECT_EQ(incomeTxt->text, "8/s") << "7.5 in the whole-number format";
}

TEST_F(Counters, AReturnAfterAMinuteHoldsTheOfflineCoinsUntilTheyAreCountedIn) {
    Start();
    // Going to the background stamps the record, so the clock may move only after this; the return
    // pays for the time since that stamp.
    s.scene.Pause(true);
    // 61 seconds is just over the one minute that is paid without being held back. It makes 21
    // steps of 22.5 coins, doubled to 945.
    s.platform.clock.Advance(61);
    s.scene.Pause(false);
    Run(0.1f);
    EXPECT_EQ(coinTxt->text, "1,045");
    s.earnings->LerpCoins();
    // Two seconds is the full length of the coin count, so nothing is held back any more: 1,045 +
    // 945 = 1,990.
    Run(2.0f);
    EXPECT_EQ(coinTxt->text, "1,990");
}

// The text is compared only in rows that show the badge, so the first row can leave it empty.
struct BadgeCase {
    const char* name;
    float doubleSeconds;
    float quintupleSeconds;
    bool shown;
    const char* text;
    const char* income;
};

class MultiplierBadge : public Counters, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(MultiplierBadge, ShowsTheRunningBoosts) {
    const BadgeCase& c = GetParam();
    // The payment at the start takes 3 seconds off each running boost, so 100 seconds leaves
    // plenty for the frame that follows.
    Start(EarningsScene::OnePiece(c.doubleSeconds, c.quintupleSeconds));
    Run(0.1f);
    EXPECT_EQ(badge->IsActiveSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(multiplierTxt->text, c.text);
    }
    EXPECT_EQ(incomeTxt->text, c.income);
}

// Boosts multiply each other: 7.5 a second becomes 15, 37.5 or 75, and 37.5 is shown as 38.
INSTANTIATE_TEST_SUITE_P(Counters, MultiplierBadge,
                         ::testing::Values(BadgeCase{"None", 0, 0, false, "", "8/s"},
                                           BadgeCase{"Double", 100, 0, true, "x2", "15/s"},
                                           BadgeCase{"Quintuple", 0, 100, true, "x5", "38/s"},
                                           BadgeCase{"Both", 100, 100, true, "x10", "75/s"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Counters, TheBadgeHidesInTheFrameTheBoostEnds) {
    // Of the 5 seconds, the start uses 3 and the first frame 0.1. The remaining 1.9 run out within
    // the next frame, and the badge must already be gone when it ends.
    Start(EarningsScene::OnePiece(5));
    Run(0.1f);
    EXPECT_TRUE(badge->IsActiveSelf());
    Run(5.0f);
    EXPECT_FALSE(badge->IsActiveSelf());
}

TEST_F(Counters, UnlimitedMoneyReadsUnlimitedButTheIncomeStaysReal) {
    Data d = EarningsScene::OnePiece();
    d.unlimitedMoney = true;
    Start(d);
    Run(0.1f);
    EXPECT_EQ(coinTxt->text, "UNLIMITED");
    EXPECT_EQ(shopCoinTxt->text, "UNLIMITED");
    EXPECT_EQ(gemTxt->text, "UNLIMITED");
    EXPECT_EQ(incomeTxt->text, "8/s");
}

TEST_F(Counters, ACounterWithoutIncomeTouchesOnlyItsNumber) {
    Start();
    incomeTxt->text = "untouched";
    main->coinsPerSecondsTxt = nullptr;
    // No boost is running, so a counter with an income text would hide the badge. That it stays
    // visible shows the whole income part was skipped.
    badge->SetActive(true);
    multiplierTxt->text = "untouched";
    Run(0.1f);
    EXPECT_EQ(coinTxt->text, "1,045");
    EXPECT_EQ(incomeTxt->text, "untouched");
    EXPECT_EQ(multiplierTxt->text, "untouched");
    EXPECT_TRUE(badge->IsActiveSelf());
}

TEST_F(Counters, GemsWonWaitForTheCountAndThenRunUpLinearly) {
    Data d = EarningsScene::OnePiece();
    d.gems = 50;
    Start(d);
    EXPECT_EQ(gemTxt->text, "50");

    DataManager::AddGems(10);
    EXPECT_EQ(s.data().gems, 60);
    EXPECT_DOUBLE_EQ(gems->pendingAmount, 10);
    Run(5.0f);
    EXPECT_EQ(gemTxt->text, "50") << "held back until the reward panel closes";

    gems->StartLerping();
    // Half of the 1.5 second count: 5 of the 10 gems are still pending, so 60 - 5 = 55.
    Run(0.75f);
    EXPECT_EQ(gemTxt->text, "55");
    EXPECT_EQ(gemTxt2->text, "55");
    Run(0.75f);
    EXPECT_EQ(gemTxt->text, "60");
    EXPECT_TRUE(gems->gemsLerping);
    Run(0.75f);
    EXPECT_FALSE(gems->gemsLerping) << "the count ends after 1.5 durations";
}

TEST_F(Counters, ThePartOfAGemShownIsCutNotRounded) {
    Data d = EarningsScene::OnePiece();
    d.gems = 50;
    Start(d);
    DataManager::AddGems(10);
    gems->StartLerping();
    // t = 0.1 / 1.5: pending 9.33..., 60 - 9.33 = 50.67 shows 50.
    Run(0.1f);
    // Rounding would show 51 here, before the 51st gem has been fully counted in.
    EXPECT_EQ(gemTxt->text, "50");
}

TEST_F(Counters, SpendingShowsAtOnceOnEveryCounterWithThePendingPartToo) {
    Data d = EarningsScene::OnePiece();
    d.gems = 50;
    Start(d);
    DataManager::AddGems(10);
    // The counters jump to the whole balance of 55, not to 45 with the win taken off, and they do
    // so without a frame.
    DataManager::AddGems(-5);
    EXPECT_EQ(gemTxt->text, "55");
    EXPECT_EQ(gemTxt2->text, "55");
    EXPECT_DOUBLE_EQ(gems->pendingAmount, 10) << "the win is still pending for the next count";
}

TEST_F(Counters, ACounterThatAppearsShowsTheFullCountAndAHiddenOneIsLeftAlone) {
    Data d = EarningsScene::OnePiece();
    d.gems = 50;
    Start(d);
    ASSERT_EQ(gems->gemsDisplays.size(), 2u);
    // The manager's list holds the active counters: hiding one takes it out, and showing it again
    // puts it back.
    gemTxt2->SetActive(false);
    EXPECT_EQ(gems->gemsDisplays.size(), 1u);

    DataManager::AddGems(10);
    gems->StartLerping();
    Run(0.75f);
    gemTxt2->SetActive(true);
    // The count is half done and would give 55, but a counter that has just appeared starts from
    // the full balance.
    EXPECT_EQ(gemTxt2->text, "60");
    EXPECT_EQ(gems->gemsDisplays.size(), 2u);
    gemTxt2->SetActive(false);
    DataManager::AddGems(-20);
    EXPECT_EQ(gemTxt->text, "40");
    EXPECT_EQ(gemTxt2->text, "60") << "hidden counters are not refreshed";
}

TEST_F(Counters, RefreshWritesPlainWholeNumbers) {
    Start();
    gemCounter->Refresh(1234567);
    EXPECT_EQ(gemTxt->text, "1234567");
    // Without an argument the counter reads the record, whose 20 gems are the default of a new
    // one, since neither OnePiece nor Start sets them.
    gemCounter->Refresh();
    EXPECT_EQ(gemTxt->text, "20");
}

}  // namespace
}  // namespace quorvane
