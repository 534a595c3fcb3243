/*
 * Runs one shop row, from finding its parts to buying. Awake collects the parts from the row
 * element and SetUp binds the tier and the buttons; until then OnEnable and Update change nothing.
 * RefreshLock picks the currency and keeps it in gemBuyable, which both the affordability check
 * and BuyObject read. Listeners are told about affordability only when the answer differs from the
 * last one told.
 */
#include "shop/ShopItem.h"

#include <string>

#include "board/BoardManager.h"
#include "board/ObjectsManager.h"
#include "economy/Utils.h"
#include "engine/Button.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/TemplateRows.h"
#include "engine/Text.h"
#include "shop/MainBuyButton.h"
#include "state/DataManager.h"

namespace quorvane {

namespace {

// Highest tier index reached; a scene without a state manager counts as a new game.
int32_t HighestTierIndex() {
    return DataManager::instance != nullptr ? DataManager::GetHighestTier() - 1 : 0;
}

// Gives null for a tier outside the catalogue, and callers then leave name and picture as they
// are. The pointer refers into the objects vector, so use it at once and don't keep it.
const ObjectInfo* Catalogue(int32_t tier) {
    if (ObjectsManager::instance == nullptr || tier < 0 ||
        tier >= static_cast<int32_t>(ObjectsManager::instance->objects.size())) {
        return nullptr;
    }
    return &ObjectsManager::instance->objects[tier];
}

}  // namespace

// With highest index 8 and 20 tiers, rows 0 to 4 sell for coins, 5 and 6 for gems, 7 and 8 are
// locked, and 9 upwards are secret. The order of the tests matters: the coin test comes first, so
// tier 0 sells even in a new game.
ShopRowState ShopItem::StateFor(int32_t t, int32_t highest, int32_t tierCount) {
    const int32_t m = MainBuyButton::BestCoinTier(highest, tierCount);
    if (t <= m) {
        return ShopRowState::Coins;
    }
    if (t < highest - 1) {
        return ShopRowState::Gems;
    }
    return t > highest ? ShopRowState::Secret : ShopRowState::Locked;
}

int32_t ShopItem::UnlockLevel(int32_t t) {
    // Tier 6 needs highest index 8, which the player sees as level 9. Tier 0 sells from the start,
    // so its overlay with this text stays hidden.
    return t + 3;
}

std::string ShopItem::UnlockText(int32_t t) {
    return "Reach level " + std::to_string(UnlockLevel(t));
}

// Has to run before SetUp, which hangs the buy listeners on the buttons found here.
void ShopItem::Awake() {
    if (element == nullptr) {
        return;
    }
    Element& row = *element;
    objectNameTxt = TemplateRows::FindPart<Text>(row, OBJECT_NAME_TXT);
    tierTxt = TemplateRows::FindPart<Text>(row, TIER_TXT);
    priceTxt = TemplateRows::FindPart<Text>(row, PRICE_TXT);
    priceGemsTxt = TemplateRows::FindPart<Text>(row, PRICE_GEMS_TXT);
    objectImage = TemplateRows::FindPart<Image>(row, OBJECT_IMAGE);
    objectImageLocked = TemplateRows::FindPart<Image>(row, OBJECT_IMAGE_LOCKED);
    coinsBtn = TemplateRows::FindPart<Element>(row, COINS_BTN);
    gemsBtn = TemplateRows::FindPart<Element>(row, GEMS_BTN);
    lockedBtn = TemplateRows::FindPart<Element>(row, LOCKED_BTN);
    buyBtn = TemplateRows::FindPart<Button>(row, BUY_BTN);
    buyGemBtn = TemplateRows::FindPart<Button>(row, BUY_GEM_BTN);
    unlockTxt = TemplateRows::FindPart<Text>(row, UNLOCK_TXT);
}

void ShopItem::OnEnable() {
    // Rows are also shown once while the shop builds them, before they know their tier.
    if (!setUp) {
        return;
    }
    if (DataManager::instance != nullptr) {
        RefreshPrice();
    }
    RefreshLock();
}

void ShopItem::Update(float) {
    RefreshAffordable();
}

void ShopItem::RefreshAffordable() {
    if (!setUp || DataManager::instance == nullptr) {
        return;
    }
    // The balance and the price must be in the same currency, so gemBuyable decides both sides of
    // the comparison.
    const bool enough = gemBuyable ? Utils::GetObjectPriceGems(tier) <= DataManager::GetGems()
                                   : BoardManager::GetObjectPrice(tier) <= DataManager::GetCoins();
    if (affordableTold && enough == affordable) {
        return;
    }
    affordable = enough;
    affordableTold = true;
    onAffordableChanged.Invoke(enough);
}

void ShopItem::SetUp(int32_t objectTier) {
    tier = objectTier;
    setUp = true;
    if (buyBtn != nullptr) {
        // The listeners hold a bare pointer to this row, so it must live as long as its buttons
        // can be pressed. Each call of SetUp adds them again, so call it once per row.
        buyBtn->onClick.AddListener([this] { BuyObject(); });
    }
    if (buyGemBtn != nullptr) {
        buyGemBtn->onClick.AddListener([this] { BuyObject(); });
    }
    if (const ObjectInfo* info = Catalogue(tier)) {
        if (objectImage != nullptr) {
            objectImage->picture = info->objectSprite;
        }
        if (objectImageLocked != nullptr) {
            objectImageLocked->picture = info->objectSprite;
        }
        if (objectNameTxt != nullptr) {
            objectNameTxt->text = info->objectName;
        }
    }
    if (tierTxt != nullptr) {
        tierTxt->text = std::to_string(objectTier + 1);
    }
    if (unlockTxt != nullptr) {
        unlockTxt->text = UnlockText(objectTier);
    }
    RefreshPrice();
    RefreshLock();
}

void ShopItem::RefreshLock() {
    const int32_t h = HighestTierIndex();
    const int32_t m = MainBuyButton::BestCoinTier(h, BoardManager::TierCount());
    // The same gem range as in StateFor, with both ends excluded; change the two together, or the
    // row and its computed state will disagree.
    if (m < tier && tier < h - 1) {
        gemBuyable = true;
        SetShown(coinsBtn, false);
        SetShown(gemsBtn, true);
        if (priceGemsTxt != nullptr) {
            priceGemsTxt->text = std::to_string(Utils::GetObjectPriceGems(tier));
        }
    } else {
        // Locked and secret rows come here too: their coin button stays shown along with the
        // locked overlay.
        gemBuyable = false;
        SetShown(coinsBtn, true);
        SetShown(gemsBtn, false);
    }
    // Tier 0 is exempt because at highest index 0 or 1 it would pass the second test, although it
    // is sold for coins.
    SetShown(lockedBtn, tier != 0 && tier >= h - 1);
    const bool secret = tier > h;
    if (objectNameTxt != nullptr) {
        if (secret) {
            objectNameTxt->text = SECRET_NAME;
        } else if (const ObjectInfo* info = Catalogue(tier)) {
            // Puts the real name back once a secret tier has been reached.
            objectNameTxt->text = info->objectName;
        }
    }
    SetShown(objectImageLocked, secret);
    SetShown(objectImage, !secret);
    RefreshAffordable();
}

void ShopItem::RefreshPrice() {
    if (priceTxt != nullptr) {
        priceTxt->text = Utils::FormatedNumber(BoardManager::GetObjectPrice(tier));
    }
    RefreshAffordable();
}

// Pays in the currency RefreshLock last chose. The lock is not recomputed here, only the price and
// affordability, before onBought lets other displays follow.
void ShopItem::BuyObject() {
    if (BoardManager::instance != nullptr) {
        BoardManager::instance->BuyNewObject(tier, gemBuyable);
    }
    RefreshPrice();
    onBought.Invoke();
}

}  // namespace quorvane
