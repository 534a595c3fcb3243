/*
 * Fills the shop list with one ShopItem row per tier of BoardManager and then moves the scroll
 * position towards the last row that sells for gems. Each row is copied from the template, has its
 * parts renamed, gets its component, is set up and only then announced through onRowCreated.
 * Whether a row sells for gems is known only after SetUp, so lastGemRow is gathered during the
 * same pass and the scrolling comes last.
 */
#include "shop/ShopManager.h"

#include <string>
#include <string_view>

#include "board/BoardManager.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "shop/ShopItem.h"

namespace quorvane {

namespace {

// Gives every part of a row a name of its own: the template's "ShopItem.BuyBtn" (or a bare "BuyBtn")
// becomes "ShopItem_3.BuyBtn" in row 3, so that each row's controls can be told apart by name.
void NameParts(Element& row, const std::string& templateName, const std::string& rowName) {
    const std::string templatePrefix = templateName + ".";
    for (int i = 0; i < row.ChildCount(); ++i) {
        Element* part = row.GetChild(i);
        std::string_view own = part->name;
        if (own.starts_with(templatePrefix)) {
            own.remove_prefix(templatePrefix.size());
        }
        // The new string is complete before the assignment touches part->name, which own still
        // views.
        part->name = rowName + "." + std::string(own);
        NameParts(*part, templateName, rowName);
    }
}

}  // namespace

void ShopManager::Start() {
    BuildShop();
}

float ShopManager::ScrollAfterBuild(float rowHeight, int32_t lastGemRow) {
    // Rows 1.5 high with gem row 6 give 1.5 * 4 + 0.2 = 6.2.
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
        NameParts(*row, shopItemTemplate->name, row->name);
        auto* item = scene->AddComponent<ShopItem>(row);
        item->SetUp(t);
        shopItems.push_back(item);
        onRowCreated.Invoke(item);
        if (item->gemBuyable) {
            lastGemRow = t;
        }
    }
    if (shopItems.empty()) {
        return;
    }
    ScrollContainer* scrolled = contentPanel != nullptr ? contentPanel : shopItemsContent;
    // Every row is a copy of one template, so the first row's height serves for all.
    const float height = shopItems.front()->element->size.y;
    scrolled->SetScrollOffset(scrolled->ScrollOffset() + ScrollAfterBuild(height, lastGemRow));
}

}  // namespace quorvane
