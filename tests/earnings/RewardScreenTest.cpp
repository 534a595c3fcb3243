/*
 * Drives the reward screen inside a fixture game: SetUp gets a kind and an amount, then the text,
 * the two pictures, the active panel and the manager's current screen are read back. The table
 * covers the wording, the last test the way in over the offline panel and the way out through the
 * claim button. StartWith has to run first, as the tests take their screen objects from the game
 * after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/GameFixture.h"
#include "earnings/RewardScreen.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

struct RewardCase {
    const char* name;
    RewardType type;
    double amount;
    std::string shown;
};

// GameFixture is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class RewardScreenTest : public GameFixture, public ::testing::WithParamInterface<RewardCase> {};

// Coins read as "+" and the number text, gems as the bare whole number, cut toward zero.
TEST_P(RewardScreenTest, ShowsTheAmountWithThePictureOfItsKind) {
    const RewardCase& c = GetParam();
    StartWith();
    RewardScreen* screen = game.rewards.rewardScreen;
    // Stops the test here on null, since the next step goes through the pointer.
    ASSERT_NE(screen, nullptr);
    screen->SetUp(c.type, c.amount);

    EXPECT_EQ(game.rewards.rewardAmountTxt->text, c.shown);
    const bool coins = c.type == RewardType::Coins;
    EXPECT_EQ(game.rewards.rewardCoinsImage->IsActiveSelf(), coins);
    EXPECT_EQ(game.rewards.rewardGemsImage->IsActiveSelf(), !coins);
    EXPECT_TRUE(game.ScreenByKey("rewardscreen")->IsActiveSelf());
    EXPECT_EQ(ScreenManager::instance->currentScreen, "rewardscreen");
}

// 20.99 tells cutting from rounding, which would show 21, and -3.7 tells it from flooring, which
// would show -4.
INSTANTIATE_TEST_SUITE_P(
    Amounts, RewardScreenTest,
    ::testing::Values(RewardCase{"Gems", RewardType::Gems, 20, "20"},
                      RewardCase{"CoinsTwenty", RewardType::Coins, 20, "+" + Utils::FormatedNumber(20)},
                      RewardCase{"CoinsThousands", RewardType::Coins, 3000,
                                 "+" + Utils::FormatedNumber(3000)},
                      RewardCase{"GemFractionCut", RewardType::Gems, 20.99, "20"},
                      RewardCase{"NegativeGemFractionCut", RewardType::Gems, -3.7, "-3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen replaces the offline panel; claiming goes back to the board and counts the reward in.
TEST_F(GameFixture, RewardScreenHidesTheOfflinePanelAndClaimGoesBack) {
    StartWith();
    Panel* offline = game.screens.at(ScreenManager::OFFLINE_EARNINGS_INDEX).panel;
    // Switched on by hand, so that finding it off after SetUp proves a change.
    offline->SetActive(true);
    game.rewards.rewardScreen->SetUp(RewardType::Coins, 50);
    EXPECT_FALSE(offline->IsActiveSelf());

    game.rewards.rewardClaimBtn->onClick.Invoke();
    EXPECT_FALSE(game.ScreenByKey("rewardscreen")->IsActiveSelf());
    EXPECT_EQ(ScreenManager::instance->currentScreen, "main");
}

}  // namespace
}  // namespace quorvane::test
