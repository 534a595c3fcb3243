#include "engine/TemplateRows.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/Text.h"

namespace quorvane {
namespace {

// A list and a hidden template whose parts are named as the scene names them: after the template, or by
// a bare role, and nested.
class TemplateRowsTest : public ::testing::Test {
  protected:
    TemplateRowsTest() {
        list = scene.Root().AddChild<ScrollContainer>("list");
        list->size = {5, 3};
        rowTemplate = scene.Root().AddChild<Element>("ShopItem");
        rowTemplate->size = {5, 1};
        Element* coins = rowTemplate->AddChild<Element>("ShopItem.CoinsBtn");
        coins->AddChild<Button>("ShopItem.BuyBtn")->AddChild<Text>("ShopItem.PriceTxt");
        rowTemplate->AddChild<Text>("TierTxt");
        // Only a whole template name and its dot count as the prefix.
        rowTemplate->AddChild<Text>("ShopItemName");
        rowTemplate->SetActive(false);
    }
    Scene scene;
    ScrollContainer* list;
    Element* rowTemplate;
};

TEST_F(TemplateRowsTest, EveryPartOfACopyIsNamedAfterTheRowAndItsRole) {
    Element* row = list->AddRow(*rowTemplate);
    TemplateRows::NameParts(*row, rowTemplate->name);
    for (const char* name : {"ShopItem_0.CoinsBtn", "ShopItem_0.BuyBtn", "ShopItem_0.PriceTxt",
                             "ShopItem_0.TierTxt", "ShopItem_0.ShopItemName"}) {
        EXPECT_NE(row->Find(name), nullptr) << name;
    }
    EXPECT_EQ(row->Find("ShopItem.BuyBtn"), nullptr) << "no part keeps the template's name";
    EXPECT_NE(rowTemplate->Find("ShopItem.BuyBtn"), nullptr) << "the template itself is left as it is";
}

TEST_F(TemplateRowsTest, ARowFindsItsOwnPartsByRoleAndType) {
    Element* first = list->AddRow(*rowTemplate);
    TemplateRows::NameParts(*first, rowTemplate->name);
    Element* second = list->AddRow(*rowTemplate);
    second->name = "shop.tier1";
    TemplateRows::NameParts(*second, rowTemplate->name);

    Button* buy = TemplateRows::FindPart<Button>(*second, "BuyBtn");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->name, "shop.tier1.BuyBtn");
    EXPECT_NE(buy, TemplateRows::FindPart<Button>(*first, "BuyBtn")) << "each row has its own";
    EXPECT_EQ(TemplateRows::FindPart<Text>(*second, "PriceTxt")->Parent(), buy) << "found however deep";
    EXPECT_EQ(TemplateRows::FindPart<Text>(*second, "BuyBtn"), nullptr) << "a part of another type";
    EXPECT_EQ(TemplateRows::FindPart<Element>(*second, "NoSuchPart"), nullptr);
    // The template finds its own parts by the same roles.
    EXPECT_EQ(TemplateRows::FindPart<Button>(*rowTemplate, "BuyBtn"), rowTemplate->Find("ShopItem.BuyBtn"));
}

}  // namespace
}  // namespace quorvane
