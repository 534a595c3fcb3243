#include <iterator>
#include <string>

#include "board/BoardManager.h"
#include "earnings/EarningsManager.h"
#include "economy/Constants.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollContainer.h"
#include "rewards/PresentRewardPanel.h"
#include "shop/ShopFixture.h"

namespace quorvane::test {
namespace {

// One letter per tier: C coins, G gems, L locked (name shown), S secret (locked, "???").
char Letter(ShopRowState s) {
    switch (s) {
        case ShopRowState::Coins:
            return 'C';
        case ShopRowState::Gems:
            return 'G';
        case ShopRowState::Locked:
            return 'L';
        case ShopRowState::Secret:
            return 'S';
    }
    return '?';
}

// Each tier's coin price with none bought: 100 for tier 0, then 1500 × 3.1^(tier - 1) in single precision.
const char* const NEW_PRICES[] = {
    "100",     "1,500",   "4,650",   "14.41K",  "44.69K",   "138.53K",  "429.44K",  "1.33M",
    "4.13M",   "12.79M",  "39.66M",  "122.94M", "381.13M",  "1.18B",    "3.66B",    "11.35B",
    "35.20B",  "109.11B", "338.25B", "1.05T",   "3.25T",    "10.08T",   "31.24T",   "96.84T",
    "300.20T", "930.62T", "2.88aa",  "8.94aa",  "27.72aa",  "85.94aa",  "266.43aa", "825.93aa",
    "2.56bb",  "7.94bb",  "24.61bb", "76.28bb", "236.46bb", "733.01bb", "2.27cc",   "7.04cc"};

struct RowCase {
    const char* name;
    // Highest tier index in the saved record.
    int32_t highest;
    // The states of the first tiers; every later tier is secret. Empty: the catalogue's last tier is
    // reached, and all but the top four tiers sell for coins.
    std::string states;
};

class ShopRowStates : public ShopFixture, public ::testing::WithParamInterface<RowCase> {
  protected:
    std::string Expected() {
        const auto n = static_cast<size_t>(TierCount());
        if (GetParam().states.empty()) {
            return std::string(n - 4, 'C') + "GGLL";
        }
        std::string s = GetParam().states;
        s.resize(n, 'S');
        return s;
    }
};

// Tiers sold for coins up to four below the highest, for gems up to two below, the two highest reached
// locked, the rest secret; tier 0 always sells.
INSTANTIATE_TEST_SUITE_P(Table, ShopRowStates,
                         ::testing::Values(RowCase{"NewGame", 0, "C"}, RowCase{"Level2", 1, "CL"},
                                           RowCase{"Level3", 2, "CLL"},
                                           RowCase{"Level4FirstGemRow", 3, "CGLL"},
                                           RowCase{"Level6", 5, "CCGGLL"}, RowCase{"Level8", 7, "CCCCGGLL"},
                                           // Beyond the catalogue: the game loads it as the last tier.
                                           RowCase{"EndOfCatalogue", 1000, ""}),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(ShopRowStates, EveryRowShowsItsState) {
    StartAt(GetParam().highest);
    const int32_t h = D().highestTier;
    if (GetParam().states.empty()) {
        ASSERT_EQ(h, TierCount() - 1);
    }
    const std::string expected = Expected();
    ASSERT_EQ(Shop().shopItems.size(), static_cast<size_t>(TierCount()));
    ASSERT_EQ(std::size(NEW_PRICES), static_cast<size_t>(TierCount()));

    std::string computed;
    std::string shown;
    for (int32_t t = 0; t < TierCount(); ++t) {
        computed += Letter(ShopItem::StateFor(t, h, TierCount()));
        ShopItem& row = Row(t);
        ASSERT_EQ(row.tier, t);
        const bool coins = row.coinsBtn->IsActiveSelf();
        const bool gems = row.gemsBtn->IsActiveSelf();
        const bool locked = row.lockedBtn->IsActiveSelf();
        const bool secret = row.objectImageLocked->IsActiveSelf();
        ASSERT_NE(coins, gems) << "tier " << t << ": exactly one buy button";
        ASSERT_NE(secret, row.objectImage->IsActiveSelf()) << "tier " << t;
        ASSERT_EQ(row.gemBuyable, gems) << "tier " << t;
        char letter = '?';
        if (gems && !locked && !secret) {
            letter = 'G';
            EXPECT_EQ(row.priceGemsTxt->text, std::to_string(Constants::BASE_GEM_PRICES[t])) << t;
        } else if (coins && !locked && !secret) {
            letter = 'C';
        } else if (coins && locked) {
            letter = secret ? 'S' : 'L';
        }
        shown += letter;
        EXPECT_EQ(row.objectNameTxt->text, secret ? "???" : Object(t).objectName) << "tier " << t;
        EXPECT_EQ(row.objectImage->picture, Object(t).objectSprite);
        EXPECT_EQ(row.objectImageLocked->picture, Object(t).objectSprite);
        // The level a row shows is its tier plus 1.
        EXPECT_EQ(row.tierTxt->text, std::to_string(t + 1));
        EXPECT_EQ(row.priceTxt->text, NEW_PRICES[t]) << "tier " << t;
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(computed, expected);
}

TEST_F(ShopFixture, ListScrollsToTheLastGemRowAfterBuilding) {
    StartAt(7);
    ScrollContainer& list = *Shop().shopItemsContent;
    const float rowHeight = Row(0).element->size.y;
    EXPECT_EQ(Shop().lastGemRow, 5);
    // Three rows (the last gem row, 5, less 2) and 20 pixels down.
    EXPECT_FLOAT_EQ(list.ScrollOffset(), rowHeight * 3 + 0.2f);
    EXPECT_FLOAT_EQ(ShopManager::ScrollAfterBuild(rowHeight, 0), -2 * rowHeight + 0.2f);
}

TEST_F(ShopFixture, WithoutGemRowsTheListStaysAtItsTop) {
    StartAt(2);
    EXPECT_EQ(Shop().lastGemRow, 0);
    // -2 rows + 20 pixels is above the top: the list cannot scroll there.
    EXPECT_FLOAT_EQ(Shop().shopItemsContent->ScrollOffset(), 0.0f);
}

TEST_F(ShopFixture, RowsAreNamedByTheirNumberAndPlaceholdersGo) {
    StartAt(0);
    ScrollContainer& list = *Shop().shopItemsContent;
    ASSERT_EQ(list.Rows().size(), static_cast<size_t>(TierCount()));
    EXPECT_EQ(list.Rows()[3]->name, "ShopItem_3");
    EXPECT_EQ(&Named("ShopItem_3.BuyBtn"), Row(3).buyBtn);
    EXPECT_EQ(&Named("ShopItem_3.PriceTxt"), Row(3).priceTxt);

    // A second build replaces the rows instead of adding to them.
    Shop().BuildShop();
    EXPECT_EQ(list.Rows().size(), static_cast<size_t>(TierCount()));
    EXPECT_EQ(list.Rows()[0]->name, "ShopItem_0");
}

TEST_F(ShopFixture, OpeningTheShopRefreshesRowsButAnOpenShopStaysAsItIs) {
    StartAt(0);
    // Reached level 8 and bought tier-0 pieces elsewhere while the shop was closed.
    D().highestTier = 7;
    Bought(0) = 1;
    EXPECT_EQ(Row(4).gemsBtn->IsActiveSelf(), false);
    Screens().GoToScreen("shop");
    EXPECT_TRUE(Row(4).gemBuyable);
    EXPECT_TRUE(Row(4).gemsBtn->IsActiveInHierarchy());
    EXPECT_EQ(Row(7).objectNameTxt->text, Object(7).objectName);
    EXPECT_EQ(Row(8).objectNameTxt->text, "???");
    EXPECT_EQ(Row(0).priceTxt->text, "107");

    D().highestTier = 9;
    Bought(0) = 2;
    Frame();
    EXPECT_EQ(Row(8).objectNameTxt->text, "???") << "no refresh while the shop stays open";
    EXPECT_EQ(Row(0).priceTxt->text, "107");

    Screens().GoBack();
    Screens().GoToScreen("shop");
    EXPECT_EQ(Row(8).objectNameTxt->text, Object(8).objectName);
    EXPECT_EQ(Row(0).priceTxt->text, "114");
}

TEST_F(ShopFixture, BuyingThroughARowPaysAndRaisesOnlyThatRowsPrice) {
    StartAt(0);
    Screens().GoToScreen("shop");
    ASSERT_TRUE(Row(0).buyBtn->Press());
    EXPECT_DOUBLE_EQ(D().coins, 10000 - 100);
    EXPECT_EQ(Bought(0), 1);
    EXPECT_EQ(D().tiersOwned[0], 0);
    EXPECT_EQ(Row(0).priceTxt->text, "107");
}

// A piece bought in the shop lands on the board behind the panel: a note at the foot of the shop shows
// it going there. Only a buy that placed a piece shows it, and only while the shop is open.
TEST_F(ShopFixture, AShopBuyShowsTheBoughtPieceOnItsWayToTheBoard) {
    StartAt(0);
    Animator& toast = *game.shop.boughtToastAnimator;
    ASSERT_TRUE(game.mainBuyBtn->Press());
    ASSERT_EQ(D().tiersOwned[0], 0);
    EXPECT_EQ(toast.PlayCount("ShowInfo"), 0) << "the board is in view: nothing to tell";

    Screens().GoToScreen("shop");
    ASSERT_TRUE(Row(0).buyBtn->Press());
    EXPECT_EQ(toast.CurrentState(), "ShowInfo");
    EXPECT_EQ(toast.PlayCount("ShowInfo"), 1);
    EXPECT_EQ(game.shop.boughtToastImage->picture, Object(0).objectSprite);

    // Too few coins: the coins offer opens instead, and no piece is on its way.
    D().coins = 10;
    ASSERT_TRUE(Row(0).buyBtn->Press());
    EXPECT_EQ(D().tiersOwned[2], Data::EMPTY_SPOT);
    EXPECT_EQ(toast.PlayCount("ShowInfo"), 1);
}

// The main buy button sells tier 0 in a new game: whatever the shop sold, the button shows what its
// next tap takes.
TEST_F(ShopFixture, MainBuyPriceFollowsShopBuysAndTheShopClosing) {
    StartAt(0);
    Screens().GoToScreen("shop");
    ASSERT_TRUE(Row(0).buyBtn->Press());
    ASSERT_TRUE(Row(0).buyBtn->Press());
    EXPECT_EQ(Bought(0), 2);
    EXPECT_EQ(MainBuy().price->text, "114");

    // A buy the shop did not see (here: the count raised directly) shows once the shop closes.
    Bought(0) = 3;
    EXPECT_EQ(MainBuy().price->text, "114");
    Screens().GoBack();
    EXPECT_EQ(MainBuy().price->text, Utils::FormatedNumber(BoardManager::GetObjectPrice(0)));
    EXPECT_NE(MainBuy().price->text, "114");

    const double coins = D().coins;
    const double shown = BoardManager::GetObjectPrice(0);
    ASSERT_TRUE(game.mainBuyBtn->Press());
    EXPECT_DOUBLE_EQ(D().coins, coins - shown);
}

// Buy buttons the player cannot pay for are greyed out, and come back as the coins or gems arrive.
TEST_F(ShopFixture, BuyButtonsShowWhetherThePriceCanBePaid) {
    StartWith([](Data& d) {
        d.highestTier = 7;
        d.coins = 150;
        d.gems = 0;
    });
    Screens().GoToScreen("shop");
    Frame();
    const Color buy = Row(0).buyBtn->color;
    const Color white = Row(0).priceTxt->color;
    // Tier 0 costs 100: row 0 can be paid; row 3 and the main button (both tier 3, for coins) and row 4
    // (for gems) cannot.
    ASSERT_EQ(MainBuy().maxUnlockedTier, 3);
    EXPECT_TRUE(Row(0).affordable);
    EXPECT_FALSE(Row(3).affordable);
    EXPECT_NE(Row(3).buyBtn->color, buy);
    EXPECT_NE(Row(3).priceTxt->color, white);
    EXPECT_FALSE(MainBuy().affordable);
    EXPECT_NE(game.mainBuyBtn->color, buy);
    EXPECT_NE(game.mainBuyPrice->color, white);
    ASSERT_TRUE(Row(4).gemBuyable);
    EXPECT_FALSE(Row(4).affordable);
    const Color gemShort = Row(4).buyGemBtn->color;

    // The buy leaves 50 coins, short of the next price: the row greys at once.
    ASSERT_TRUE(Row(0).buyBtn->Press());
    EXPECT_FALSE(Row(0).affordable);
    EXPECT_NE(Row(0).buyBtn->color, buy);

    // Coins and gems arriving while the shop stays open light the buttons up again.
    DataManager::AddCoins(BoardManager::GetObjectPrice(3));
    DataManager::AddGems(Constants::BASE_GEM_PRICES[4]);
    Frame();
    for (int32_t t : {0, 3, 4}) {
        EXPECT_TRUE(Row(t).affordable) << t;
    }
    EXPECT_EQ(Row(0).buyBtn->color, buy);
    EXPECT_EQ(Row(3).buyBtn->color, buy);
    EXPECT_EQ(Row(3).priceTxt->color, white);
    EXPECT_NE(Row(4).buyGemBtn->color, gemShort);
    EXPECT_TRUE(MainBuy().affordable);
    EXPECT_EQ(game.mainBuyBtn->color, buy);
    EXPECT_EQ(game.mainBuyPrice->color, white);
}

TEST_F(ShopFixture, GemRowsPayInGemsAndRaiseTheCoinPriceToo) {
    StartWith([](Data& d) {
        d.highestTier = 7;
        d.gems = 10;
    });
    Screens().GoToScreen("shop");
    const std::string coinPrice = Row(4).priceTxt->text;
    ASSERT_TRUE(Row(4).buyGemBtn->Press());
    EXPECT_EQ(D().gems, 10 - Constants::BASE_GEM_PRICES[4]);
    EXPECT_DOUBLE_EQ(D().coins, 10000);
    EXPECT_EQ(Bought(4), 1);
    EXPECT_EQ(D().tiersOwned[0], 4);
    EXPECT_NE(Row(4).priceTxt->text, coinPrice);
    // 1500 × 3.1^3 × 1.18
    EXPECT_EQ(Row(4).priceTxt->text, "52.73K");
}

// Too few coins for a row: the present reward panel offers 1.1 times the price, with the coins' picture,
// and forgets the coins the counter still held back.
TEST_F(ShopFixture, TooFewCoinsOpenThePresentPanelWithTheCoinsOffer) {
    StartWith([](Data& d) {
        d.highestTier = 7;
        d.coins = 50;
    });
    auto* earnings = game.scene->FindComponent<EarningsManager>();
    auto* present = game.scene->FindComponent<PresentRewardPanel>();
    ASSERT_NE(earnings, nullptr);
    ASSERT_NE(present, nullptr);
    earnings->SetPendingCoins(30);
    present->goldenBoxImage->SetActive(true);
    Screens().GoToScreen("shop");
    // 1500 × 3.1^2 with 3.1 in single precision, and 1.1 times that
    const double offer = 15856.499433517458;

    ASSERT_TRUE(Row(3).buyBtn->Press());
    EXPECT_EQ(Bought(3), 0);
    EXPECT_DOUBLE_EQ(D().coins, 50);
    EXPECT_EQ(Screens().currentScreen, "presentreward");
    EXPECT_TRUE(game.ScreenByKey("presentreward")->IsActiveSelf());
    EXPECT_TRUE(game.ScreenByKey("shop")->IsActiveSelf()) << "the offer opens over the shop";
    EXPECT_EQ(present->currentReward, PresentReward::Coins);
    EXPECT_DOUBLE_EQ(present->coinsReward, offer);
    EXPECT_EQ(present->amountTxt->text, "+15.86K");
    EXPECT_TRUE(present->coinsImage->IsActiveSelf());
    EXPECT_FALSE(present->goldenBoxImage->IsActiveSelf());
    EXPECT_DOUBLE_EQ(earnings->pendingAmount, 0);
    EXPECT_DOUBLE_EQ(earnings->startAmount, 0);
}

TEST_F(ShopFixture, TooFewGemsBuyNothing) {
    StartWith([](Data& d) {
        d.highestTier = 7;
        d.gems = Constants::BASE_GEM_PRICES[5] - 1;
    });
    Screens().GoToScreen("shop");
    ASSERT_TRUE(Row(5).buyGemBtn->Press());
    EXPECT_EQ(D().gems, Constants::BASE_GEM_PRICES[5] - 1);
    EXPECT_EQ(Bought(5), 0);
    EXPECT_EQ(D().tiersOwned[0], -1);
}

TEST_F(ShopFixture, TheLockedOverlayCatchesTheTapOnALockedRow) {
    StartAt(0);
    Screens().GoToScreen("shop");
    Frame();
    // A tap where a locked row's coin button lies lands on the overlay above it.
    const Vector2 at = S().camera.WorldToScreen(Row(1).buyBtn->WorldPosition());
    S().input.PointerDown(0, at);
    S().input.PointerUp(0, at);
    Frame();
    EXPECT_EQ(Bought(1), 0);
    EXPECT_EQ(D().tiersOwned[0], -1);
    EXPECT_DOUBLE_EQ(D().coins, 10000);

    // The same tap on the open row buys.
    const Vector2 open = S().camera.WorldToScreen(Row(0).buyBtn->WorldPosition());
    S().input.PointerDown(0, open);
    S().input.PointerUp(0, open);
    Frame();
    EXPECT_EQ(Bought(0), 1);
}

}  // namespace
}  // namespace quorvane::test
