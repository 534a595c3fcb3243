/*
 * Drives the reward wheel from the tap on a spin button to the claimed reward, using a queued
 * random draw and a scripted ad result to make every outcome exact. The first tests check the
 * angle lookup and the easing curve alone; the rest open the wheel on a shaped record, start a
 * turn, run frames until it rests and read the record and the reward panel. A draw has to be
 * queued before the turn starts, because the final angle is fixed at that moment. The reward panel
 * has to be claimed before the wheel can be used again, so tests with several turns alternate
 * turning and claiming.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "board/BoardManager.h"
#include "common/GameFixture.h"
#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "rewards/SpinRewardScreen.h"
#include "rewards/SpinScreen.h"
#include "ui/NoteBanner.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

// Sectors rest on multiples of 60 degrees, so -30 and -359 match none of them. An angle must match
// exactly once its fraction is dropped: -60.7 becomes -60 and hits, while -359 does not count as
// nearly -360.
TEST(SpinWheelAngles, ARestAngleOffTheSectorsGrantsNothing) {
    EXPECT_EQ(SpinScreen::RewardAt(-30), std::nullopt);
    EXPECT_EQ(SpinScreen::RewardAt(-359), std::nullopt);
    // Truncated to whole degrees first.
    EXPECT_EQ(SpinScreen::RewardAt(-60.7f), SpinReward::Coins6h);
}

// The argument is in seconds of a four-second turn. The expected values fit 6x^5 - 15x^4 + 10x^3
// with x the share of the time gone: one second gives x = 0.25 and 0.15625 - 0.05859375 +
// 0.005859375 = 0.103515625. Past four seconds the result stays at 1, so a late frame cannot carry
// the wheel beyond its final angle.
TEST(SpinWheelAngles, TheEasingStartsAndEndsStillAndStaysInsideTheTurn) {
    EXPECT_FLOAT_EQ(SpinScreen::Ease(0), 0);
    EXPECT_FLOAT_EQ(SpinScreen::Ease(2), 0.5f);
    EXPECT_FLOAT_EQ(SpinScreen::Ease(1), 0.103515625f);
    EXPECT_FLOAT_EQ(SpinScreen::Ease(4), 1);
    EXPECT_FLOAT_EQ(SpinScreen::Ease(5), 1);
}

// The game with the wheel unlocked and open.
class SpinWheel : public GameFixture {
  protected:
    // Runs before each test body, so ads are ready by the time the game starts; a test that wants
    // none switches them off itself.
    void SetUp() override { platform.ads.SetReady(true); }
    // The shape runs after the defaults set here, so a test can override them as well as add to
    // them.
    void Open(const std::function<void(Data&)>& shape = {}) {
        StartWith([&](Data& d) {
            d.tiersOwned[0] = 0;
            d.highestTier = 7;
            if (shape) {
                shape(d);
            }
        });
        game.spinBtn->onClick.Invoke();
        Frame();
        ASSERT_TRUE(Shown("spin"));
    }
    SpinScreen& Wheel() { return *game.spin.spinScreen; }
    bool Shown(const char* key) { return game.ScreenByKey(key)->IsActiveSelf(); }
    Button* BackBtn() { return game.screens.at(ScreenManager::SPIN_INDEX).closeButton; }
    // Frames until the wheel stands still; the seconds it took.
    float TurnToTheEnd() {
        float seconds = 0;
        // The cap of 600 frames makes a wheel that never stops fail the checks that follow instead
        // of hanging the run; a normal turn needs about 240.
        for (int i = 0; i < 600 && Wheel().isStarted; ++i) {
            Frame();
            seconds += FRAME;
        }
        return seconds;
    }
    // Claims the reward panel: back to the wheel.
    void Claim() {
        game.spin.claimBtn->onClick.Invoke();
        Frame();
    }
    // The draw is queued ahead of the tap because the turn begins when the ad finishes, inside
    // this helper. No frame runs here, so callers see the wheel just started and the spin already
    // counted.
    void AdSpin(int sectorIndex) {
        platform.random.QueueInt(sectorIndex);
        game.spin.spinAdBtn->onClick.Invoke();
        platform.ads.Finish(AdResult::Finished);
    }
    std::string SpinsText() { return game.spin.spinsAvailableTxt->text; }
    // Both coin rewards share one picture, so the picture alone cannot tell two hours from six;
    // the amount text does that.
    Image* Picture(SpinReward reward) {
        switch (reward) {
            case SpinReward::Coins2h:
            case SpinReward::Coins6h:
                return game.spin.coinsImage;
            case SpinReward::Gems:
                return game.spin.gemsImage;
            case SpinReward::GoldenBox:
                return game.spin.goldenBoxImage;
            case SpinReward::Multiplier2:
                return game.spin.multiplier2Image;
            case SpinReward::Multiplier5:
                return game.spin.multiplier5Image;
        }
        return nullptr;
    }
};

// One row per possible draw. The final angle is -1800 - 60 * (index + 1), and the rest angle is
// what remains of it after whole turns: index 3 gives -2040, which rests at -240, and index 5
// gives -2160, which rests at 0 rather than -360.
struct SectorCase {
    int index;
    float finalAngle;
    float restAngle;
    SpinReward reward;
    const char* label;
    const char* caption;
};

class SectorDraw : public SpinWheel, public ::testing::WithParamInterface<SectorCase> {};

// Each drawn sector ends five full clockwise turns past it, the wheel drawn exactly there, and its rest
// angle picks the reward the wheel's artwork shows under the pointer.
TEST_P(SectorDraw, EndsFiveTurnsPastTheSectorOnItsReward) {
    const SectorCase& c = GetParam();
    // Five gems pay for exactly one turn.
    Open([](Data& d) { d.gems = 5; });
    platform.random.QueueInt(c.index);
    game.spin.spinGemBtn->onClick.Invoke();
    EXPECT_FLOAT_EQ(Wheel()._finalAngle, c.finalAngle);
    TurnToTheEnd();
    // Only the coin rewards have an amount that depends on income; for the others hours is 0 and
    // the text check is skipped.
    if (const int hours = c.reward == SpinReward::Coins2h ? 2 : c.reward == SpinReward::Coins6h ? 6 : 0) {
        EXPECT_EQ(game.spin.amountTxt->text,
                  "+" + Utils::FormatedNumber(BoardManager::GetCoinsPerSecond() * 3600 * hours));
    }
    // The drawn rotation keeps its full turns, while the start angle for the next turn is reduced
    // to less than one turn.
    EXPECT_FLOAT_EQ(game.spin.wheel->rotation, c.finalAngle);
    EXPECT_FLOAT_EQ(Wheel()._startAngle, c.restAngle);
    EXPECT_TRUE(Picture(c.reward)->IsActiveSelf());
    // The mark under the pointer is the reward's.
    const Element* top = nullptr;
    // The pointer is at the top of the wheel, so the mark with the greatest world height is the
    // one it points at. This ties the angle table to the artwork: shifting either one alone fails
    // here.
    for (const Element* mark : game.spin.wheelSectors) {
        if (top == nullptr || mark->WorldPosition().y > top->WorldPosition().y) {
            top = mark;
        }
    }
    // Children 1 and 2 of a mark are its label and caption. If the child is not a text, the cast
    // gives null and the comparison sees an empty string, so the test fails without crashing.
    const auto* label = dynamic_cast<const Text*>(top->GetChild(1));
    EXPECT_EQ(label != nullptr ? label->text : std::string(), c.label);
    const auto* caption = dynamic_cast<const Text*>(top->GetChild(2));
    EXPECT_EQ(caption != nullptr ? caption->text : std::string(), c.caption);
    // At rest every mark reads upright, wherever its sector stopped.
    for (const Element* mark : game.spin.wheelSectors) {
        // The remainder lies between -180 and 180, so a mark at 359.995 degrees reads as -0.005
        // and passes; a plain modulo would leave it near 360.
        EXPECT_NEAR(std::remainder(mark->WorldRotation(), 360.0f), 0, 0.01f) << mark->name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, SectorDraw,
    ::testing::Values(SectorCase{0, -1860, -60, SpinReward::Coins6h, "6h", "coins"},
                      SectorCase{1, -1920, -120, SpinReward::Gems, "10", "gems"},
                      SectorCase{2, -1980, -180, SpinReward::Multiplier2, "x2", "income 6 min"},
                      SectorCase{3, -2040, -240, SpinReward::Coins2h, "2h", "coins"},
                      SectorCase{4, -2100, -300, SpinReward::GoldenBox, "6", "golden boxes"},
                      SectorCase{5, -2160, 0, SpinReward::Multiplier5, "x5", "income 2 min"}));

TEST_F(SpinWheel, AGemTurnLastsFourSecondsEasesAndStopsOnTheDrawnSector) {
    Open([](Data& d) { d.gems = 5; });
    platform.random.QueueInt(5);
    game.spin.spinGemBtn->onClick.Invoke();
    // The price is taken at the tap, before the wheel has moved.
    EXPECT_EQ(D().gems, 0);
    EXPECT_TRUE(Wheel().isStarted);
    EXPECT_FLOAT_EQ(Wheel()._finalAngle, -2160);
    EXPECT_FALSE(BackBtn()->IsActiveSelf());

    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    // Half way through the time is half way round: the easing is symmetric.
    EXPECT_NEAR(game.spin.wheel->rotation, -1080, 1.0f);
    // Nothing closes the wheel while it turns.
    ScreenManager::instance->GoBack();
    // The claim button is pressed although its panel is not open, to show that it cannot move the
    // player off the wheel either.
    game.spin.claimBtn->onClick.Invoke();
    EXPECT_TRUE(platform.log.Contains("Cannot go back while spinning!"));
    EXPECT_TRUE(Shown("spin"));
    EXPECT_FALSE(Shown("spinreward"));

    const float quintuple = D().quintupleRewardDuration;
    const float rest = TurnToTheEnd();
    // The 120 frames already run are the first two seconds; two frames of slack cover the step on
    // which the turn ends.
    EXPECT_NEAR(2.0f + rest, 4.0f, 2 * FRAME);
    EXPECT_FLOAT_EQ(game.spin.wheel->rotation, -2160);
    EXPECT_FLOAT_EQ(Wheel()._startAngle, 0);
    EXPECT_TRUE(BackBtn()->IsActiveSelf());
    EXPECT_TRUE(Shown("spinreward"));
    EXPECT_TRUE(game.spin.multiplier5Image->IsActiveSelf());
    EXPECT_FALSE(game.spin.coinsImage->IsActiveSelf());
    EXPECT_EQ(game.spin.amountTxt->text, "5x for 120s");
    EXPECT_NEAR(D().quintupleRewardDuration, quintuple + 120, 0.5f);

    Claim();
    EXPECT_FALSE(Shown("spinreward"));
    EXPECT_TRUE(Shown("spin"));
    EXPECT_EQ(ScreenManager::instance->currentScreen, "spin");
}

// The next turn starts where the last one rested: the distance varies, the reward does not.
TEST_F(SpinWheel, ASecondTurnStartsFromTheLastRestAngle) {
    Open([](Data& d) { d.gems = 10; });
    platform.random.QueueInt(0);
    game.spin.spinGemBtn->onClick.Invoke();
    TurnToTheEnd();
    EXPECT_FLOAT_EQ(Wheel()._startAngle, -60);
    Claim();

    platform.random.QueueInt(1);
    game.spin.spinGemBtn->onClick.Invoke();
    // The final angle does not depend on the start: this turn covers 1860 degrees from -60, where
    // a turn from 0 would cover 1920.
    EXPECT_FLOAT_EQ(Wheel()._finalAngle, -1920);
    Frame();
    // The first frame barely moves because the easing starts still, so a jump back to 0 would show
    // here.
    EXPECT_NEAR(game.spin.wheel->rotation, -60, 0.5f);
    TurnToTheEnd();
    EXPECT_FLOAT_EQ(game.spin.wheel->rotation, -1920);
    EXPECT_FLOAT_EQ(Wheel()._startAngle, -120);
    // 10 gems less 5 for the first turn, which paid coins, less 5 for the second, plus the 10 it
    // won.
    EXPECT_EQ(D().gems, 10);
    EXPECT_TRUE(game.spin.gemsImage->IsActiveSelf());
    EXPECT_EQ(game.spin.amountTxt->text, "+10");
}

// The refused taps change nothing and say nothing: neither banner shows a word.
TEST_F(SpinWheel, AGemSpinNeedsFiveGemsAndTapsWhileTurningAreIgnored) {
    // One gem short of the price.
    Open([](Data& d) { d.gems = 4; });
    const NoteBanner& note = *game.navigation.noteBanner;
    game.spin.spinGemBtn->onClick.Invoke();
    EXPECT_FALSE(Wheel().isStarted);
    EXPECT_EQ(D().gems, 4);
    EXPECT_EQ(platform.ads.Count("show"), 0);
    EXPECT_FALSE(note.note->IsActiveSelf());

    D().gems = 12;
    game.spin.spinGemBtn->onClick.Invoke();
    ASSERT_TRUE(Wheel().isStarted);
    // No draw is queued for this turn, so its angle is kept for comparison instead of being named;
    // a second start could change it.
    const float finalAngle = Wheel()._finalAngle;
    Frame();
    game.spin.spinGemBtn->onClick.Invoke();
    game.spin.spinAdBtn->onClick.Invoke();
    // 12 less one price of 5; a second accepted tap would leave 2.
    EXPECT_EQ(D().gems, 7);
    EXPECT_EQ(platform.ads.Count("show"), 0);
    EXPECT_FLOAT_EQ(Wheel()._finalAngle, finalAngle);
    EXPECT_FALSE(note.note->IsActiveSelf());
    EXPECT_EQ(game.infoText->text, "");
}

// Three ad spins a day, counted on calendar days: the text counts down, the ad button dims at the
// limit and refuses, gem spins go on; the next day counts from nothing again.
TEST_F(SpinWheel, AdSpinsAreThreeADayAndANewDayCountsFromNothing) {
    Open([](Data& d) { d.gems = 5; });
    EXPECT_EQ(SpinsText(), "(3/3)");
    EXPECT_FALSE(game.spin.spinComeBackTxt->IsActiveSelf());
    for (const char* left : {"(2/3)", "(1/3)", "(0/3)"}) {
        // Sector 2 pays a multiplier and no gems, so the 5 gems are still there for the gem spin
        // after the limit.
        AdSpin(2);
        // The count drops as soon as the ad finishes, before the turn ends.
        EXPECT_EQ(SpinsText(), left);
        TurnToTheEnd();
        Claim();
    }
    EXPECT_EQ(D().spinsToday, 3);
    EXPECT_EQ(D().watchedAdsToday, 3);
    EXPECT_FLOAT_EQ(game.spin.spinAdGroup->alpha, 0.4f);
    EXPECT_TRUE(game.spin.spinComeBackTxt->IsActiveSelf());
    const int shows = platform.ads.Count("show");
    game.spin.spinAdBtn->onClick.Invoke();
    EXPECT_EQ(platform.ads.Count("show"), shows);
    EXPECT_FALSE(Wheel().isStarted);

    game.spin.spinGemBtn->onClick.Invoke();
    EXPECT_TRUE(Wheel().isStarted);
    EXPECT_EQ(D().spinsToday, 3);
    TurnToTheEnd();
    Claim();

    platform.clock.Advance(24 * 60 * 60);
    // The stored count is still 3 when this ad is tapped, so the tap must be judged by the date of
    // the last spin; the count then becomes 1, not 4.
    AdSpin(2);
    EXPECT_EQ(D().spinsToday, 1);
    EXPECT_EQ(SpinsText(), "(2/3)");
    EXPECT_FLOAT_EQ(game.spin.spinAdGroup->alpha, 1.0f);
    EXPECT_FALSE(game.spin.spinComeBackTxt->IsActiveSelf());
    EXPECT_EQ(D().lastSpinRedeemed, platform.clock.Now().ToStamp());
}

// The same day of another month is another day.
TEST_F(SpinWheel, TheSameDayOfTheNextMonthIsANewDay) {
    // Going back 31 days gives the same day number whenever the month before has 31 days, so
    // comparing day numbers alone would take this stamp for today.
    const std::string lastMonth = platform.clock.Now().AddSeconds(-31.0 * 24 * 60 * 60).ToStamp();
    Open([&](Data& d) {
        d.spinsToday = 3;
        d.lastSpinRedeemed = lastMonth;
    });
    // The old count is already disregarded when the screen opens, before any spin has rewritten
    // it.
    EXPECT_EQ(SpinsText(), "(3/3)");
    AdSpin(0);
    EXPECT_EQ(D().spinsToday, 1);
}

TEST_F(SpinWheel, ASkippedOrFailedAdSpinDoesNotTurnOrCount) {
    Open();
    // Failed comes last, so the banner checked after the loop is the one it leaves.
    for (AdResult result : {AdResult::Skipped, AdResult::Failed}) {
        game.spin.spinAdBtn->onClick.Invoke();
        ASSERT_TRUE(platform.ads.Finish(result));
        EXPECT_FALSE(Wheel().isStarted);
        EXPECT_EQ(D().spinsToday, 0);
        EXPECT_EQ(D().watchedAdsToday, 0);
    }
    EXPECT_EQ(game.infoText->text, "Failed to load the ad");
    platform.ads.SetReady(false);
    // Cleared so that the next check sees a new message and not the one left by the failed ad.
    game.infoText->text.clear();
    game.spin.spinAdBtn->onClick.Invoke();
    EXPECT_EQ(game.infoText->text, "Failed to load the ad");
    // Both shows come from the loop; with no ad ready the tap reports the failure without trying
    // to show one.
    EXPECT_EQ(platform.ads.Count("show"), 2);
}

// The numbers are what the reward adds to the record, before any cap. Coin rewards depend on
// income and are tested separately.
struct RewardCase {
    const char* name;
    SpinReward reward;
    const char* text;
    int gems;
    int goldenBoxes;
    float doubleSeconds;
    float quintupleSeconds;
};

class SpinRewardGrant : public SpinWheel, public ::testing::WithParamInterface<RewardCase> {};

// Each reward shows its own picture alone, its text, and grants what it says and nothing else.
TEST_P(SpinRewardGrant, ShowsItsPictureAndGrantsIt) {
    const RewardCase& c = GetParam();
    // Starting at 1700 makes the cap matter: 360 more seconds would be 2060 and must end at 1800,
    // while the other rewards leave 1700 as it is.
    Open([](Data& d) { d.doubleRewardDuration = 1700; });
    // A copy of the record to measure from. SetUp is called directly and no frame runs before the
    // checks, so neither a turn nor passing time alters the figures.
    const Data before = D();
    game.spin.spinRewardScreen->SetUp(c.reward);
    EXPECT_TRUE(Shown("spinreward"));
    EXPECT_EQ(game.spin.amountTxt->text, c.text);
    EXPECT_EQ(D().gems, before.gems + c.gems);
    EXPECT_EQ(D().pendingGoldenBoxes, before.pendingGoldenBoxes + c.goldenBoxes);
    // The double income time is capped at 30 minutes.
    EXPECT_NEAR(D().doubleRewardDuration, std::min(1800.0f, before.doubleRewardDuration + c.doubleSeconds),
                0.01f);
    EXPECT_NEAR(D().quintupleRewardDuration, before.quintupleRewardDuration + c.quintupleSeconds, 0.01f);
    EXPECT_DOUBLE_EQ(D().coins, before.coins);
    // The two arrays run in parallel: the picture at each index belongs to the reward at the same
    // index.
    Image* pictures[] = {game.spin.gemsImage, game.spin.goldenBoxImage, game.spin.multiplier2Image,
                         game.spin.multiplier5Image};
    const SpinReward shows[] = {SpinReward::Gems, SpinReward::GoldenBox, SpinReward::Multiplier2,
                                SpinReward::Multiplier5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pictures[i]->IsActiveSelf(), shows[i] == c.reward) << i;
    }
    EXPECT_FALSE(game.spin.coinsImage->IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, SpinRewardGrant,
    ::testing::Values(RewardCase{"Gems", SpinReward::Gems, "+10", 10, 0, 0, 0},
                      RewardCase{"GoldenBox", SpinReward::GoldenBox, "6 Golden Boxes", 0, 6, 0, 0},
                      RewardCase{"Multiplier2", SpinReward::Multiplier2, "2x for 360s", 0, 0, 360, 0},
                      RewardCase{"Multiplier5", SpinReward::Multiplier5, "5x for 120s", 0, 0, 0, 120}),
    [](const auto& info) { return std::string(info.param.name); });

// The coin rewards are hours of plain income, a boost left out, held back on the counter until the
// panel closes.
TEST_F(SpinWheel, CoinRewardsAreHoursOfPlainIncomeHeldBackUntilClosed) {
    Open([](Data& d) {
        d.doubleRewardDuration = 600;
        d.quintupleRewardDuration = 600;
    });
    const double perSecond = BoardManager::GetCoinsPerSecond();
    ASSERT_GT(perSecond, 0);
    // Proves the boosts really raise the income here; otherwise the amounts below would match
    // whether or not a boost was counted.
    ASSERT_GT(BoardManager::GetCoinsPerSecondWithMultiplier(DataManager::GetDoubleDuration(),
                                                            DataManager::GetQuintupleDuration()),
              perSecond);
    for (auto [reward, hours] : {std::pair{SpinReward::Coins2h, 2}, std::pair{SpinReward::Coins6h, 6}}) {
        // Read again on each pass, since the claim at the end of the last one runs a frame in
        // which income may arrive.
        const double coins = D().coins;
        game.spin.spinRewardScreen->SetUp(reward);
        const double amount = perSecond * 3600 * hours;
        // The record gets the coins at once; only the pending amount keeps them back. On the
        // second pass that amount is the six-hour reward alone, so the claim must have released
        // the first one.
        EXPECT_DOUBLE_EQ(D().coins, coins + amount);
        EXPECT_EQ(game.spin.amountTxt->text, "+" + Utils::FormatedNumber(amount));
        EXPECT_TRUE(game.spin.coinsImage->IsActiveSelf());
        EXPECT_FALSE(game.spin.gemsImage->IsActiveSelf());
        EXPECT_DOUBLE_EQ(game.earnings.earningsManager->pendingAmount, amount);
        Claim();
    }
}

}  // namespace
}  // namespace quorvane::test
