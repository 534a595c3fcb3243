/*
 * Pins the values of a default-constructed Data, including which optional arrays start absent and
 * which start filled, so that a changed default fails here.
 */
#include "state/Data.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(DataTest, NewGameHasTheStartingValues) {
    Data d;
    EXPECT_EQ(d.coins, 10000);
    EXPECT_EQ(d.gems, 20);
    EXPECT_EQ(d.highestTier, 0);
    EXPECT_EQ(d.tiersOwned, std::vector<int32_t>(12, -1));
    EXPECT_EQ(d.specialsOwned, std::vector<bool>(12, false));
    EXPECT_EQ(d.boxesOnBoard, std::vector<int32_t>(12, -1));
    EXPECT_EQ(d.goldenBoxesOnBoard, std::vector<int32_t>(12, -1));
    // ASSERT rather than EXPECT, because the next line dereferences the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(d.tiersBought.has_value());
    EXPECT_EQ(*d.tiersBought, std::vector<int32_t>(30, 0));
    EXPECT_FALSE(d.tierAmountGotCount.has_value());
    EXPECT_FALSE(d.tierTaskRedeemed.has_value());
    EXPECT_TRUE(d.soundOn);
    EXPECT_TRUE(d.musicOn);
    EXPECT_FALSE(d.unlimitedMoney);
    EXPECT_TRUE(d.lastOnline.empty());
    EXPECT_TRUE(d.username.empty());
    EXPECT_EQ(d.earnings, 0);
}

}  // namespace
}  // namespace quorvane
