#include "earnings/EarningsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EarningsScene.h"
#include "board/BoardManager.h"

namespace quorvane {
namespace {

// One absence paid at start, with one tier-0 piece (7.5 coins a second) and the boosts of the row.
struct AbsenceCase {
    const char* name;
    double awaySeconds;
    float doubleSeconds;
    float quintupleSeconds;
    double paid;
    bool panel;
    // The boost times the absence leaves, before the next frame clamps them.
    float doubleLeft;
    float quintupleLeft;
};

class AbsenceTest : public ::testing::TestWithParam<AbsenceCase> {};

TEST_P(AbsenceTest, PaysTheAbsenceAndAnnouncesOnlyLongOnes) {
    const AbsenceCase& c = GetParam();
    EarningsScene s;
    s.StoreRecord(EarningsScene::OnePiece(c.doubleSeconds, c.quintupleSeconds), c.awaySeconds);
    s.scene.Begin();
    const double coinsBefore = s.data().coins;
    const double earningsBefore = s.data().earnings;

    s.earnings->PayOfflineEarnings();

    EXPECT_DOUBLE_EQ(s.data().coins - coinsBefore, c.paid);
    EXPECT_DOUBLE_EQ(s.data().earnings - earningsBefore, c.paid);
    EXPECT_FLOAT_EQ(s.data().doubleRewardDuration, c.doubleLeft);
    EXPECT_FLOAT_EQ(s.data().quintupleRewardDuration, c.quintupleLeft);
    EXPECT_EQ(s.panel->IsActiveSelf(), c.panel);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, c.panel ? c.paid : 0.0);
    EXPECT_DOUBLE_EQ(s.earnings->startAmount, c.panel ? c.paid : 0.0);
    EXPECT_EQ(s.platform.clock.playStarts, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Earnings, AbsenceTest,
    ::testing::Values(
        // An absence of 0 s still pays one 3-second step.
        AbsenceCase{"Zero", 0, 0, 0, 45, false, 0, 0},
        // Exactly 3 s is two steps; just under is one.
        AbsenceCase{"JustUnderOneStep", 2.999999, 0, 0, 45, false, 0, 0},
        AbsenceCase{"ExactlyOneStep", 3, 0, 0, 90, false, 0, 0},
        AbsenceCase{"SixtySecondsIsNotAnnounced", 60, 0, 0, 945, false, 0, 0},
        AbsenceCase{"SixtyOneSecondsIsAnnounced", 61, 0, 0, 945, true, 0, 0},
        AbsenceCase{"FiveHoursAreCappedAtThree", 5 * 3600, 0, 0, 162045, true, 0, 0},
        AbsenceCase{"ExactlyThreeHours", 3 * 3600, 0, 0, 162045, true, 0, 0},
        // The clock went back: nothing is paid, nothing shown.
        AbsenceCase{"NegativeAbsence", -30, 0, 0, 0, false, 0, 0},
        // 10 steps at x2 (45 a step), 11 at x1 (22.5), doubled; the boost is used up by the absence.
        AbsenceCase{"DoubleRunsOutDuringTheAbsence", 60, 30, 0, 1395, false, 0, 0},
        // 31 s: 11 steps at x2, and the time ends 2 s below 0.
        AbsenceCase{"DoubleEndsBelowZero", 60, 31, 0, 1440, false, -2, 0},
        // 6 s of x5: two steps at 112.5, two at 22.5, doubled.
        AbsenceCase{"Quintuple", 9, 0, 6, 540, false, 0, 0},
        // Both: two steps at x10 (225), then one at x2 (45) while double lasts, then one at x1 (22.5).
        AbsenceCase{"DoubleAndQuintuple", 9, 9, 6, 1035, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EarningsManager, StartPaysTheAbsenceAndLogsItUncapped) {
    EarningsScene s;
    s.StoreRecord(EarningsScene::OnePiece(), 5 * 3600);
    s.Start();
    EXPECT_TRUE(s.platform.log.Contains("Was away: 18000 seconds"));
    EXPECT_DOUBLE_EQ(s.data().coins, 10000 + 162045);
}

TEST(EarningsManager, ANewGameIsAwayForNoTime) {
    EarningsScene s;
    s.Start();
    EXPECT_TRUE(s.platform.log.Contains("Was away: 0 seconds"));
    EXPECT_DOUBLE_EQ(s.data().coins, 10000);
    EXPECT_FALSE(s.panel->IsActiveSelf());
}

TEST(EarningsManager, TheAnnouncedAmountIsOnThePanelAndHeldBackExactlyOnce) {
    EarningsScene s;
    s.StoreRecord(EarningsScene::OnePiece(), 61);
    s.scene.Begin();
    // Coins of an earlier reward still waiting: the panel replaces them with the offline amount.
    s.earnings->SetPendingCoins(500);
    s.earnings->PayOfflineEarnings();
    EXPECT_EQ(s.amountTxt->text, "+945");
    EXPECT_EQ(s.watchAdTxt->text, "+2,835");
    EXPECT_DOUBLE_EQ(s.offline->earnedAmount, 945);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 945);
    EXPECT_DOUBLE_EQ(s.earnings->startAmount, 945);
}

struct AwayCase {
    const char* name;
    double seconds;
    const char* text;
};

class AwayText : public ::testing::TestWithParam<AwayCase> {};

// Whole minutes, rounded down; hours once there is at least one.
TEST_P(AwayText, SaysHowLongThePlayerWasAway) {
    EXPECT_EQ(OfflineEarningPanel::AwayText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Absences, AwayText,
                         ::testing::Values(AwayCase{"JustOverAMinute", 61, "You were away 1m"},
                                           AwayCase{"AlmostTwoMinutes", 119.9, "You were away 1m"},
                                           AwayCase{"AlmostAnHour", 3599, "You were away 59m"},
                                           AwayCase{"AnHour", 3600, "You were away 1h 0m"},
                                           AwayCase{"TwoHours", 7200, "You were away 2h 0m"},
                                           AwayCase{"TwoHoursAndAMinute", 7290, "You were away 2h 1m"},
                                           // Past the earnings cap the panel still tells the whole time.
                                           AwayCase{"ADayAndTwoHours", 26 * 3600, "You were away 26h 0m"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EarningsManager, AShortAbsenceLeavesEarlierPendingCoinsAlone) {
    EarningsScene s;
    s.StoreRecord(EarningsScene::OnePiece(), 30);
    s.scene.Begin();
    s.earnings->SetPendingCoins(500);
    s.earnings->PayOfflineEarnings();
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 500);
}

TEST(EarningsManager, WithoutAPanelTheCoinsArePaidAndNothingIsHeldBack) {
    EarningsScene s(false);
    s.StoreRecord(EarningsScene::OnePiece(), 120);
    s.scene.Begin();
    s.earnings->PayOfflineEarnings();
    EXPECT_DOUBLE_EQ(s.data().coins, 10000 + 1845);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 0);
}

TEST(EarningsManager, BackgroundStampsAndSavesThenTheReturnPaysTheAbsence) {
    EarningsScene s;
    s.StoreRecord(EarningsScene::OnePiece(), 0);
    s.Start();
    const double afterStart = s.data().coins;

    s.platform.clock.Advance(100);
    s.scene.Pause(true);
    EXPECT_EQ(s.platform.clock.playStops, 1);
    EXPECT_EQ(s.data().lastOnline, s.platform.clock.Now().ToStamp());
    // What storage holds is the stamped record.
    auto stored = Serializer::Decode(s.platform.preferences.Stored().at("save"));
    ASSERT_TRUE(stored.ok) << stored.error;
    EXPECT_EQ(stored.data.lastOnline, s.data().lastOnline);
    EXPECT_DOUBLE_EQ(stored.data.coins, afterStart);

    s.platform.clock.Advance(61);
    s.scene.Pause(false);
    EXPECT_EQ(s.platform.clock.playStarts, 2);
    EXPECT_DOUBLE_EQ(s.data().coins, afterStart + 945);
    EXPECT_TRUE(s.panel->IsActiveSelf());
    EXPECT_TRUE(s.platform.log.Contains("Was away: 61 seconds"));
}

TEST(EarningsManager, TheFullAbsenceEstimateWalksFourSecondStepsAndChangesNothing) {
    EarningsScene s;
    s.StoreRecord(EarningsScene::OnePiece(), 0);
    s.scene.Begin();
    EXPECT_DOUBLE_EQ(s.earnings->GetAmountEarnedMax(), 162060);
    EXPECT_TRUE(s.platform.log.Contains("ExpectedToEarn: 162060"));

    // With 30 s of double income: 8 steps at 60 a step (30, 26, ... 2 are above 0), 2693 at 30.
    s.data().doubleRewardDuration = 30;
    const double coins = s.data().coins;
    EXPECT_DOUBLE_EQ(s.earnings->GetAmountEarnedMax(), (8 * 60.0 + 2693 * 30.0) * 2);
    EXPECT_FLOAT_EQ(s.data().doubleRewardDuration, 30);
    EXPECT_DOUBLE_EQ(s.data().coins, coins);
}

// The payment, step by step as the game defines it: the board's income read afresh at every step.
double ReferenceWalk(double seconds) {
    Data& data = DataManager::instance->data;
    double remaining = std::min(seconds, 10800.0);
    double sum = 0;
    while (remaining >= 0) {
        remaining -= 3;
        sum += BoardManager::GetCoinsPerSecondWithMultiplier(DataManager::GetDoubleDuration(),
                                                             DataManager::GetQuintupleDuration()) *
               3;
        if (data.doubleRewardDuration > 0) {
            data.doubleRewardDuration -= 3;
        }
        if (data.quintupleRewardDuration > 0) {
            data.quintupleRewardDuration -= 3;
        }
    }
    return sum * 2;
}

TEST(EarningsManager, AFullBoardWithBoostsPaysExactlyTheStepByStepAmount) {
    EarningsScene s;
    Data d = EarningsScene::OnePiece();
    for (int spot = 0; spot < Data::SPOT_COUNT; ++spot) {
        d.tiersOwned[spot] = spot * 2 + 1;
        d.specialsOwned[spot] = spot % 3 == 0;
    }
    s.StoreRecord(d, 0);
    s.scene.Begin();
    for (double away : {0.0, 61.5, 4000.0, 10800.0}) {
        s.data().doubleRewardDuration = 1800;
        s.data().quintupleRewardDuration = 700;
        const double expected = ReferenceWalk(away);
        const float doubleLeft = s.data().doubleRewardDuration;
        s.data().doubleRewardDuration = 1800;
        s.data().quintupleRewardDuration = 700;
        EXPECT_EQ(s.earnings->GetAmountEarned(away), expected) << away;
        EXPECT_EQ(s.data().doubleRewardDuration, doubleLeft) << away;
    }
}

// The count-in of pending coins: an ease-in-ease-out over `duration`, then idle frames to twice it.
class CountIn : public ::testing::Test {
  protected:
    void SetUp() override {
        s.Start();
        s.earnings->SetPendingCoins(1000);
        s.earnings->LerpCoins();
    }
    void Run(float seconds) { s.scene.Frame(seconds); }
    EarningsScene s;
};

TEST_F(CountIn, FollowsTheSmoothCurveAndEndsAtTheDuration) {
    Run(0.5f);
    // c = 0.25: s = 3/16 - 2/64 = 0.15625.
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 843.75);
    Run(0.5f);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 500);
    Run(1.0f);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 0);
    EXPECT_TRUE(s.earnings->coinsLerping);
}

TEST_F(CountIn, StaysRunningForTwiceTheDurationAndSwallowsLateAdditions) {
    Run(3.0f);
    ASSERT_TRUE(s.earnings->coinsLerping);
    // Added while the count still runs past its end: counted in at once.
    s.earnings->AddPendingCoins(300);
    Run(0.5f);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 0);
    EXPECT_TRUE(s.earnings->coinsLerping);
    Run(0.5f);
    EXPECT_FALSE(s.earnings->coinsLerping);
    // Once idle, pending coins stay held back.
    s.earnings->AddPendingCoins(300);
    Run(1.0f);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 300);
}

TEST_F(CountIn, ASecondStartRestartsFromWhatIsStillPending) {
    Run(1.0f);
    ASSERT_DOUBLE_EQ(s.earnings->pendingAmount, 500);
    s.earnings->LerpCoins();
    EXPECT_DOUBLE_EQ(s.earnings->startAmount, 500);
    Run(1.0f);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 250);
}

TEST_F(CountIn, ASceneDurationStretchesTheCurve) {
    s.earnings->duration = 4;
    s.earnings->LerpCoins();
    Run(2.0f);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 500);
}

TEST(EarningsManager, ResetForgetsThePendingCoins) {
    EarningsScene s;
    s.earnings->AddPendingCoins(40);
    s.earnings->AddPendingCoins(2);
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 42);
    EXPECT_DOUBLE_EQ(s.earnings->startAmount, 42);
    s.earnings->ResetPendingAmount();
    EXPECT_DOUBLE_EQ(s.earnings->pendingAmount, 0);
    EXPECT_DOUBLE_EQ(s.earnings->startAmount, 0);
}

}  // namespace
}  // namespace quorvane
