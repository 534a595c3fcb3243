// Buying a piece: price before space, the coins offer, paying, counting and placing.

#include <gtest/gtest.h>

#include <limits>

#include "board/BoardFixture.h"
#include "engine/Animator.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "rewards/PresentRewardPanel.h"
#include "ui/InfoPanel.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

// Calls BuyNewObject on a started board and checks what it takes, counts and places. Each test
// shapes the record through StartWith, then compares coins, gems, spots and counts around the
// call. No frame runs between those checks, so a changed balance comes from the purchase alone.
// When coins are short, the helpers read the offer, the open screen and the info message that the
// call left behind.
class Buy : public BoardFixture {
  protected:
    // The coins the board last offered, through the present panel or by itself.
    std::optional<double> Offered() {
        // The panel's amount counts as an offer only while its screen is the current one;
        // otherwise the result is empty, so an amount left in a closed panel is not taken for an
        // offer.
        if (Board().rewardPanel != nullptr) {
            return ScreenManager::instance != nullptr &&
                           ScreenManager::instance->currentScreen == "presentreward"
                       ? std::optional<double>(Board().rewardPanel->coinsReward)
                       : std::nullopt;
        }
        return Board().pendingCoinsOffer;
    }
    // Hides the fixture's Screen(Vector3) in tests of this class; the fixture's own pointer
    // helpers still call theirs.
    std::string Screen() {
        return ScreenManager::instance != nullptr ? ScreenManager::instance->currentScreen : "";
    }
    std::string Info() { return game.infoText != nullptr ? game.infoText->text : ""; }
};

TEST_F(Buy, CoinsEqualToThePriceBuyOntoTheLowestFreeSpot) {
    StartWith([](Data& d) {
        // Only spots 3 and 7 are free, so the piece landing on 3 shows that the lowest is chosen.
        d.tiersOwned =
            Tiers({{0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1}, {6, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}});
    });
    // Set once the game runs: the start pays the income of the absence.
    D().coins = 100;
    EXPECT_DOUBLE_EQ(BoardManager::GetObjectPrice(0), 100.0);
    Board().BuyNewObject(0, false);
    EXPECT_DOUBLE_EQ(D().coins, 0.0);
    EXPECT_EQ(D().tiersOwned[3], 0);
    EXPECT_EQ(D().tiersOwned[7], Data::EMPTY_SPOT);
    // tiersBought feeds the price; tierAmountGotCount is a count of its own, which a merge raises
    // as well.
    EXPECT_EQ((*D().tiersBought)[0], 1);
    EXPECT_EQ((*D().tierAmountGotCount)[0], 1);
    EXPECT_TRUE(Piece(3).element->IsActiveSelf());
    EXPECT_EQ(Piece(3).tierTxt->text, "1");
    EXPECT_EQ(Board().animators[3]->PlayCount("Entry"), 1);
    EXPECT_EQ(Played("buy"), 1);
    // Buying sends nothing and leaves the highest tier and the merge count alone.
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(D().mergedToday, 0);
}

TEST_F(Buy, EachTier0PieceCosts107TimesTheOneBefore) {
    StartWith([](Data& d) { d.coins = 1e6; });
    double last = BoardManager::GetObjectPrice(0);
    for (int i = 0; i < 4; ++i) {
        const double coins = D().coins;
        Board().BuyNewObject(0, false);
        // Each purchase takes the price quoted before it, so the four cost about 100, 107, 114.49
        // and 122.50.
        EXPECT_DOUBLE_EQ(coins - D().coins, last);
        const double next = BoardManager::GetObjectPrice(0);
        EXPECT_NEAR(next / last, 1.07, 1e-6);
        last = next;
    }
    EXPECT_EQ((*D().tiersBought)[0], 4);
}

TEST_F(Buy, GemsPayTheGemPriceAndRaiseTheCoinPriceToo) {
    StartWith([](Data& d) {
        d.gems = 500;
        d.highestTier = 10;
    });
    // Taken before the call, because a gem purchase adds to the same count that the coin price
    // grows with.
    const double coinPrice = BoardManager::GetObjectPrice(4);
    const int32_t gemPrice = Utils::GetObjectPriceGems(4);
    const double coins = D().coins;
    Board().BuyNewObject(4, true);
    EXPECT_EQ(D().gems, 500 - gemPrice);
    EXPECT_DOUBLE_EQ(D().coins, coins);
    EXPECT_EQ(D().tiersOwned[0], 4);
    EXPECT_GT(BoardManager::GetObjectPrice(4), coinPrice);
}

TEST_F(Buy, UnlimitedGemsAtTheEndsOfTheCountsNeverWrap) {
    StartWith([](Data& d) {
        d.unlimitedMoney = true;
        // One above the lowest value, so paying the price twice would pass the end of the range;
        // the balance must stop there instead.
        d.gems = std::numeric_limits<int32_t>::min() + 1;
        d.highestTier = 10;
        d.tiersBought = std::vector<int32_t>(30, 0);
        (*d.tiersBought)[4] = std::numeric_limits<int32_t>::max();
    });
    Board().BuyNewObject(4, true);
    Board().BuyNewObject(4, true);
    EXPECT_EQ(D().gems, std::numeric_limits<int32_t>::min());
    EXPECT_EQ((*D().tiersBought)[4], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(D().tiersOwned[0], 4);
    EXPECT_EQ(D().tiersOwned[1], 4);
}

TEST_F(Buy, TooFewGemsBuyNothing) {
    StartWith([](Data& d) {
        d.gems = 0;
        d.highestTier = 10;
    });
    // The whole record is compared, so a stray change to coins, counts or spots would show.
    const Data before = D();
    Board().BuyNewObject(4, true);
    EXPECT_EQ(D(), before);
    EXPECT_FALSE(Offered().has_value());
}

// One purchase without enough coins. The name becomes the test's suffix, so it must be unique.
struct OfferCase {
    const char* name;
    int32_t tier;
    bool fullBoard;
};

class CoinsOffer : public Buy, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(CoinsOffer, TooFewCoinsOfferCoinsInsteadEvenOnAFullBoard) {
    const OfferCase& c = GetParam();
    StartWith([&](Data& d) {
        d.highestTier = 25;
        if (c.fullBoard) {
            for (int i = 0; i < 12; ++i) {
                d.tiersOwned[static_cast<size_t>(i)] = i % 4 + 5;
            }
        } else {
            // Some pieces must earn, or the offer based on income would be 0 and prove little.
            d.tiersOwned = Tiers({{0, 6}, {1, 9}});
        }
    });
    D().coins = 10;
    const double price = BoardManager::GetObjectPrice(c.tier);
    const double income = BoardManager::GetCoinsPerSecond();
    const auto tiers = D().tiersOwned;
    Board().BuyNewObject(c.tier, false);
    EXPECT_EQ(D().tiersOwned, tiers);
    EXPECT_DOUBLE_EQ(D().coins, 10.0);
    EXPECT_EQ((*D().tiersBought)[static_cast<size_t>(c.tier)], 0);
    ASSERT_TRUE(Offered().has_value());
    // Below tier 15 the offer is the price plus a tenth, so a price of 1000 gives 1100; from 15 on
    // it is 450 seconds of plain income, so 20 coins per second give 9000.
    EXPECT_DOUBLE_EQ(*Offered(), c.tier < 15 ? price * 1.1 : income * 450);
    // Price is checked before space, so a full board does not bring up the message about spots.
    EXPECT_NE(Info(), "No empty spots");
    ASSERT_NE(ScreenManager::instance, nullptr);
    EXPECT_EQ(Screen(), "presentreward");
    EXPECT_TRUE(game.ScreenByKey("presentreward")->IsActiveSelf());
}

// Tiers 14 and 15 lie on either side of the change of formula.
INSTANTIATE_TEST_SUITE_P(Tiers, CoinsOffer,
                         ::testing::Values(OfferCase{"Tier3", 3, false}, OfferCase{"Tier14", 14, false},
                                           OfferCase{"Tier15", 15, false}, OfferCase{"Tier20", 20, false},
                                           OfferCase{"Tier3FullBoard", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buy, EnoughCoinsButNoFreeSpotSaysSoAndTakesNothing) {
    StartWith([](Data& d) {
        d.coins = 1e9;
        for (int i = 0; i < 12; ++i) {
            d.tiersOwned[static_cast<size_t>(i)] = i % 3;
        }
        // The last spot holds a box instead of a piece, and a box takes up a spot just as well.
        d.boxesOnBoard[11] = 0;
        d.tiersOwned[11] = Data::EMPTY_SPOT;
    });
    const Data before = D();
    Board().BuyNewObject(0, false);
    EXPECT_EQ(D(), before);
    EXPECT_FALSE(Offered().has_value());
    ASSERT_NE(InfoPanel::instance, nullptr);
    EXPECT_EQ(Info(), "No empty spots");
}

}  // namespace
}  // namespace quorvane::test
