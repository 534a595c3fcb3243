#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "board/TutorialManager.h"
#include "common/GameFixture.h"
#include "earnings/RewardScreen.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "rewards/PremiumManager.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

class DailyBonus : public GameFixture {
  protected:
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += FRAME) {
            Frame();
        }
    }
    // Golden boxes the bonus added: still waiting, or already dropped onto the board.
    int GoldenBoxes() {
        int onBoard = 0;
        for (int32_t tier : D().goldenBoxesOnBoard) {
            onBoard += tier != Data::EMPTY_SPOT ? 1 : 0;
        }
        return D().pendingGoldenBoxes + onBoard;
    }
    bool RewardShown() { return game.ScreenByKey("rewardscreen")->IsActiveSelf(); }
};

struct DayCase {
    const char* name;
    // The stamp of the last bonus ("" for never).
    const char* last;
    int year, month, day, hour;
    bool paid;
};

class DailyBonusDays : public DailyBonus, public ::testing::WithParamInterface<DayCase> {};

// Due unless the last bonus fell on the same calendar date; a stamp that is empty or cannot be read was
// never.
TEST_P(DailyBonusDays, IsPaidOnceACalendarDay) {
    const DayCase& c = GetParam();
    platform.SetNow(c.year, c.month, c.day, c.hour);
    StartWith([&](Data& d) { d.lastPremiumRedeemed = c.last; });
    const int32_t gems = D().gems;
    Seconds(1.5f);

    EXPECT_TRUE(game.rewards.premiumManager->Checked());
    EXPECT_EQ(D().gems, gems + (c.paid ? 20 : 0));
    EXPECT_EQ(GoldenBoxes(), c.paid ? 10 : 0);
    EXPECT_EQ(RewardShown(), c.paid);
    if (c.paid) {
        EXPECT_TRUE(DataManager::PremiumRedeemedToday());
        EXPECT_EQ(game.rewards.rewardAmountTxt->text, "20");
        EXPECT_TRUE(game.rewards.rewardGemsImage->IsActiveSelf());
        EXPECT_FALSE(game.rewards.rewardCoinsImage->IsActiveSelf());
    } else {
        EXPECT_EQ(D().lastPremiumRedeemed, c.last);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailyBonusDays,
    ::testing::Values(DayCase{"FirstStartOnThe10th", "", 2025, 3, 10, 9, true},
                      DayCase{"FirstStartOnThe1st", "", 2025, 3, 1, 9, true},
                      DayCase{"LaterTheSameDay", "10/03/2025 08:00:00", 2025, 3, 10, 23, false},
                      DayCase{"FiveMarchThenFiveApril", "05/03/2025 10:00:00", 2025, 4, 5, 10, true},
                      DayCase{"AYearLaterOnTheSameDate", "05/03/2024 10:00:00", 2025, 3, 5, 10, true},
                      DayCase{"PastMidnight", "09/03/2025 23:59:00", 2025, 3, 10, 0, true},
                      DayCase{"UnreadableStamp", "32/13/2025 00:00:00", 2025, 3, 10, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The welcome-back panel and its ad offer come first; the bonus follows once the board is clear.
TEST_F(DailyBonus, WaitsForTheOfflinePanelToClose) {
    const std::string away = platform.clock.Now().AddSeconds(-7200).ToStamp();
    StartWith([&](Data& d) {
        d.tiersOwned[0] = 0;
        d.lastOnline = away;
        d.lastPremiumRedeemed = "";
    });
    const int32_t gems = D().gems;
    Seconds(3);
    Panel* offline = game.screens.at(ScreenManager::OFFLINE_EARNINGS_INDEX).panel;
    EXPECT_TRUE(offline->IsActiveSelf());
    EXPECT_FALSE(game.rewards.premiumManager->Checked());
    EXPECT_EQ(D().gems, gems);

    game.earnings.offlineCollectBtn->onClick.Invoke();
    Seconds(0.5f);
    EXPECT_FALSE(RewardShown());
    Seconds(1);
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(D().gems, gems + 20);
}

// A new player learns to buy and merge on a clear board first; the bonus comes after the lesson, in the
// same run, and only once in it.
TEST_F(DailyBonus, WaitsForTheTutorialAndIsTestedOnceARun) {
    StartWith([](Data& d) {
        d.tutorialStage = 0;
        d.lastPremiumRedeemed = "";
    });
    Seconds(3);
    EXPECT_FALSE(game.rewards.premiumManager->Checked());
    EXPECT_EQ(GoldenBoxes(), 0);

    D().tutorialStage = TutorialManager::FINAL_STAGE;
    Seconds(1.5f);
    ASSERT_TRUE(RewardShown());
    game.rewards.rewardClaimBtn->onClick.Invoke();

    // The next day within the same run pays nothing more: the bonus waits for the next start.
    platform.SetNow(2025, 1, 2, 10);
    const int32_t gems = D().gems;
    Seconds(2);
    EXPECT_EQ(D().gems, gems);
    EXPECT_FALSE(RewardShown());
}

}  // namespace
}  // namespace quorvane::test
