// How the shop opens: whatever level the player has reached, every card the list's view shows is shown
// whole, the view holds several of them, and the note about a bought piece lies clear of the list.

#include <gtest/gtest.h>

#include <string>

#include "common/GameFixture.h"
#include "common/WorldRect.h"
#include "engine/Element.h"
#include "engine/Group.h"
#include "engine/ScrollContainer.h"
#include "engine/TemplateRows.h"
#include "shop/ShopItem.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

class ShopFirstView : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShopFirstView, ShowsOnlyWholeCards) {
    const int highest = GetParam();
    StartWith([highest](Data& d) { d.highestTier = highest; });
    ScreenManager::instance->GoToScreen("shop");
    Frame();
    ScrollContainer* list = game.shop.shopList;
    ASSERT_NE(list, nullptr);
    const WorldRect view = WorldRect::Of(*list);
    int whole = 0;
    for (Element* row : list->Rows()) {
        const Element* card = row->FindAs<Element>(TemplateRows::PartName(row->name, "edge"));
        ASSERT_NE(card, nullptr) << row->name;
        const WorldRect drawn = WorldRect::Of(*card);
        // A thousandth of a unit is a tenth of a pixel.
        constexpr float slack = 1e-3f;
        if (!drawn.Overlaps(view, slack)) {
            continue;
        }
        EXPECT_TRUE(drawn.Inside(view, -slack)) << row->name << " is cut by the edge of the list";
        ++whole;
    }
    EXPECT_GE(whole, 6);
    ASSERT_NE(game.shop.boughtToast, nullptr);
    EXPECT_FALSE(WorldRect::Of(*game.shop.boughtToast).Overlaps(view)) << "the note would cover rows";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShopFirstView, ::testing::Values(0, 2, 3, 4, 5, 7, 12, 30, 39));

// A locked row tells the level that opens it: the one at which it first sells.
TEST(ShopUnlockText, NamesTheLevelAtWhichTheRowFirstSells) {
    for (int tier = 1; tier < 39; ++tier) {
        const int level = ShopItem::UnlockLevel(tier);
        // The level is the highest tier reached plus 1.
        const ShopRowState at = ShopItem::StateFor(tier, level - 1, 40);
        EXPECT_TRUE(at == ShopRowState::Coins || at == ShopRowState::Gems) << tier;
        const ShopRowState before = ShopItem::StateFor(tier, level - 2, 40);
        EXPECT_TRUE(before == ShopRowState::Locked || before == ShopRowState::Secret) << tier;
    }
    EXPECT_EQ(ShopItem::UnlockText(6), "Reach level 9");
}

}  // namespace
}  // namespace quorvane::test
