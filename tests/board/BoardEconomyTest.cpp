// The economy's formulas as the board hands them the record and its lists: prices of what was bought,
// income of what stands on the board, the tiers of the boxes it drops.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/BoardFixture.h"
#include "board/BoardManager.h"
#include "economy/Utils.h"
#include "state/DataManager.h"

namespace quorvane::test {
namespace {

// A record of a new game and a board bound to its per-spot lists, as the game has them after start-up.
class BoardEconomy : public ::testing::Test {
  protected:
    void SetUp() override {
        DataManager::instance = &dataManager;
        dataManager.data = Data{};
        board.tiersOnBoard = &dataManager.data.tiersOwned;
        board.specialsOnBoard = &dataManager.data.specialsOwned;
        BoardManager::instance = &board;
    }
    void TearDown() override {
        DataManager::instance = nullptr;
        BoardManager::instance = nullptr;
    }

    Data& data() { return dataManager.data; }
    void Place(size_t spot, int32_t tier, bool special = false) {
        data().tiersOwned[spot] = tier;
        data().specialsOwned[spot] = special;
    }
    // The income with the boosts the record runs now, as the coin counter asks for it.
    static double RunningIncome() {
        return BoardManager::GetCoinsPerSecondWithMultiplier(DataManager::GetDoubleDuration(),
                                                             DataManager::GetQuintupleDuration());
    }

    DataManager dataManager;
    BoardManager board;
};

TEST_F(BoardEconomy, BuyingRaisesOnlyItsOwnTier) {
    const double tier1 = BoardManager::GetObjectPrice(1);
    (*data().tiersBought)[2] = 3;
    EXPECT_EQ(BoardManager::GetObjectPrice(1), tier1);
    (*data().tiersBought)[1] = 1;
    EXPECT_EQ(BoardManager::GetObjectPrice(1), tier1 * static_cast<double>(1.18f));
    EXPECT_EQ(BoardManager::GetObjectPrice(1), Utils::GetObjectPrice(1, 1));
}

TEST_F(BoardEconomy, TiersTheRecordDoesNotCountAreUnbought) {
    data().tiersBought = std::vector<int32_t>{4, 2};
    EXPECT_EQ(DataManager::GetTimesBoughtTier(1), 2);
    EXPECT_EQ(BoardManager::GetObjectPrice(1), Utils::GetObjectPrice(1, 2));
    EXPECT_EQ(DataManager::GetTimesBoughtTier(5), 0) << "past the end of the array";
    EXPECT_EQ(BoardManager::GetObjectPrice(5), Utils::GetObjectPrice(5, 0));
    EXPECT_EQ(DataManager::GetTimesBoughtTier(-1), 0) << "no tier";
    data().tiersBought.reset();
    EXPECT_EQ(DataManager::GetTimesBoughtTier(0), 0) << "a record without the array";
    EXPECT_EQ(BoardManager::GetObjectPrice(0), 100.0);
}

TEST_F(BoardEconomy, IncomeSumsOccupiedSpotsWithBoostsAndPremium) {
    for (float d : {0.0f, 1.0f}) {
        EXPECT_EQ(BoardManager::GetCoinsPerSecond(), 0.0) << "empty board";
        EXPECT_EQ(BoardManager::GetCoinsPerSecondWithMultiplier(d, d), 0.0);
    }
    Place(3, 0);
    Place(9, 1);
    EXPECT_EQ(BoardManager::GetCoinsPerSecond(), 23.25);
    EXPECT_EQ(RunningIncome(), 23.25);
    data().doubleRewardDuration = 100;
    EXPECT_EQ(RunningIncome(), 46.5);
    EXPECT_EQ(BoardManager::GetCoinsPerSecond(), 23.25) << "the plain income ignores boosts";
    data().quintupleRewardDuration = 5;
    EXPECT_EQ(RunningIncome(), 232.5);
    // Given times replace the running ones.
    EXPECT_EQ(BoardManager::GetCoinsPerSecondWithMultiplier(0, 0), 23.25);
    EXPECT_EQ(BoardManager::GetCoinsPerSecondWithMultiplier(0, 1), 116.25);

    Place(3, 0, true);
    EXPECT_EQ(BoardManager::GetCoinsPerSecond(), (25.0 + 10.5) * 1.5);
}

TEST_F(BoardEconomy, UnboundBoardEarnsNothing) {
    Place(0, 5);
    BoardManager::instance = nullptr;
    EXPECT_EQ(BoardManager::GetCoinsPerSecond(), 0.0);
    BoardManager::instance = &board;
    board.tiersOnBoard = nullptr;
    EXPECT_EQ(BoardManager::GetCoinsPerSecondWithMultiplier(1, 1), 0.0);
}

class BoardDrops : public BoardFixture {};

TEST_F(BoardDrops, DroppedBoxesHoldTheTierOfTheRecordsHighestTier) {
    StartWith();
    const auto dropped = [](const std::vector<int32_t>& boxes) {
        const auto it =
            std::find_if(boxes.begin(), boxes.end(), [](int32_t t) { return t != Data::EMPTY_SPOT; });
        return it != boxes.end() ? *it : Data::EMPTY_SPOT;
    };
    // The last tier of the catalogue lies past the table of dropped tiers.
    ASSERT_GT(BoardManager::TierCount(), 21);
    for (int32_t h : {0, 1, 19, 20, BoardManager::TierCount() - 1}) {
        std::fill(D().boxesOnBoard.begin(), D().boxesOnBoard.end(), Data::EMPTY_SPOT);
        std::fill(D().goldenBoxesOnBoard.begin(), D().goldenBoxesOnBoard.end(), Data::EMPTY_SPOT);
        D().highestTier = h;
        Board().SpawnNewBox();
        D().pendingGoldenBoxes = 1;
        Frame();
        EXPECT_EQ(dropped(D().boxesOnBoard), Utils::GetDroppingObjectTier(h)) << "h = " << h;
        EXPECT_EQ(dropped(D().goldenBoxesOnBoard), Utils::GetDroppingGoldenObjectTier(h)) << "h = " << h;
    }
}

}  // namespace
}  // namespace quorvane::test
