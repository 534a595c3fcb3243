/*
 * Builds the shop list from the catalogue, one row per tier in rising order. BuildShop first drops
 * the old rows and their pointers, sets up each new row before announcing it through onRowCreated,
 * and finally scrolls by an amount based on the last gem row.
 */
#include "shop/ShopManager.h"

#include "board/BoardManager.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/TemplateRows.h"
#include "shop/ShopItem.h"

namespace quorvane {

void ShopManager::Start() {
    BuildShop();
}

float ShopManager::ScrollAfterBuild(float rowHeight, int32_t lastGemRow) {
    // Rows 1.5 high with last gem row 6 give 1.5 * 4 + 0.2 = 6.2, leaving about two rows above it.
    return rowHeight * static_cast<float>(lastGemRow - 2) + SCROLL_MARGIN;
}

void ShopManager::BuildShop() {
    if (shopItemsContent == nullptr || shopItemTemplate == nullptr || scene == nullptr) {
        return;
    }
    shopItemsContent->RemoveAllRows();
    shopItems.clear();
    lastGemRow = 0;
    const int32_t count = BoardManager::TierCount();
    for (int32_t t = 0; t < count; ++t) {
        Element* row = shopItemsContent->AddRow(*shopItemTemplate);
        // The template's "ShopItem.BuyBtn" becomes "ShopItem_3.BuyBtn" in row 3.
        TemplateRows::NameParts(*row, shopItemTemplate->name);
        auto* item = scene->AddComponent<ShopItem>(row);
        item->SetUp(t);
        shopItems.push_back(item);
        onRowCreated.Invoke(item);
        // Valid only after SetUp, which chooses the currency; as tiers rise, the last match wins.
        if (item->gemBuyable) {
            lastGemRow = t;
        }
    }
    if (shopItems.empty()) {
        return;
    }
    ScrollContainer* scrolled = contentPanel != nullptr ? contentPanel : shopItemsContent;
    const float height = shopItems.front()->element->size.y;
    scrolled->SetScrollOffset(scrolled->ScrollOffset() + ScrollAfterBuild(height, lastGemRow));
}

}  // namespace quorvane
