/*
 * Works out which tier the button sells, shows it and buys it. RefreshButton settles the tier,
 * price text and picture from the highest tier reached, and BuyObject runs it again after a
 * purchase. Update repeats only the comparison of coins with price, so listeners hear the first
 * answer and then just the changes.
 */
#include "shop/MainBuyButton.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/ObjectsManager.h"
#include "economy/Utils.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "state/DataManager.h"

namespace quorvane {

void MainBuyButton::Start() {
    RefreshButton();
}

void MainBuyButton::Update(float) {
    RefreshAffordable();
}

void MainBuyButton::RefreshAffordable() {
    if (DataManager::instance == nullptr) {
        return;
    }
    const bool enough = BoardManager::GetObjectPrice(maxUnlockedTier) <= DataManager::GetCoins();
    if (affordableTold && enough == affordable) {
        return;
    }
    affordable = enough;
    affordableTold = true;
    onAffordableChanged.Invoke(enough);
}

int32_t MainBuyButton::BestCoinTier(int32_t highest, int32_t tierCount) {
    // Highest index 7 with 12 tiers gives 3; index 2 gives -2, raised to 0. The inner max keeps
    // the bounds in order for an empty catalogue, as std::clamp requires.
    return std::clamp(highest - 4, 0, std::max(tierCount - 1, 0));
}

void MainBuyButton::RefreshButton() {
    maxUnlockedTier = BestCoinTier(DataManager::GetHighestTier() - 1, BoardManager::TierCount());
    if (price != nullptr) {
        price->text = Utils::FormatedNumber(BoardManager::GetObjectPrice(maxUnlockedTier));
    }
    if (objectImage != nullptr && ObjectsManager::instance != nullptr &&
        maxUnlockedTier < static_cast<int32_t>(ObjectsManager::instance->objects.size())) {
        objectImage->picture = ObjectsManager::instance->objects[maxUnlockedTier].objectSprite;
    }
    RefreshAffordable();
}

void MainBuyButton::BuyObject() {
    if (BoardManager::instance != nullptr) {
        BoardManager::instance->BuyNewObject(maxUnlockedTier, false);
    }
    RefreshButton();
}

}  // namespace quorvane
