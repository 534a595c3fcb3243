/*
 * Gives the shop tests short access to the running game scene: the shop, its rows, the main buy
 * button, the feature locks, the announcements and elements by name. A test first starts the game
 * with a chosen record, then acts through these helpers and reads the results back from the scene.
 * Lookups by name or key throw when nothing matches, so a renamed element fails with its name in
 * the message.
 */
#pragma once

#include <functional>
#include <string>

#include "board/BoardManager.h"
#include "board/ObjectsManager.h"
#include "common/GameFixture.h"
#include "engine/Element.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "scene/GameSceneBuilder.h"
#include "shop/LevelDisplay.h"
#include "shop/LockedFeatures.h"
#include "shop/MainBuyButton.h"
#include "shop/NewFeatureUnlockedScreen.h"
#include "shop/NewObjectScreen.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "state/DataManager.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {

// The game scene with the shop's parts at hand.
class ShopFixture : public GameFixture {
  protected:
    // Starts the game with the highest tier index `highest` reached.
    void StartAt(int32_t highest) {
        StartWith([highest](Data& d) { d.highestTier = highest; });
    }

    // The pieces of `tier` bought so far (the loaded record always holds the per-tier counts).
    int32_t& Bought(int32_t tier) { return D().tiersBought.value().at(static_cast<size_t>(tier)); }
    int32_t TierCount() { return static_cast<int32_t>(ObjectsManager::instance->objects.size()); }
    const ObjectInfo& Object(int32_t tier) { return ObjectsManager::instance->objects.at(tier); }
    ShopManager& Shop() { return *S().FindComponent<ShopManager>(); }
    // Rows are indexed by tier; an index past the catalogue throws.
    ShopItem& Row(int32_t tier) { return *Shop().shopItems.at(static_cast<size_t>(tier)); }
    MainBuyButton& MainBuy() { return *S().FindComponent<MainBuyButton>(); }
    LockedFeatures& Locked() { return *S().FindComponent<LockedFeatures>(); }
    ScreenManager& Screens() { return *ScreenManager::instance; }
    NewObjectScreen& Announcement(const char* key) {
        for (NewObjectScreen* s : S().FindComponents<NewObjectScreen>()) {
            // The scene can hold several announcements of this type, so the right one is found by
            // the panel it sits on.
            if (s->element == static_cast<Element*>(game.ScreenByKey(key))) {
                return *s;
            }
        }
        throw std::logic_error(std::string("no announcement for ") + key);
    }
    Element& Named(const std::string& name) {
        Element* e = S().Find(name);
        if (e == nullptr) {
            throw std::logic_error("no element " + name);
        }
        return *e;
    }
    // Throws std::bad_cast if the named element is not a Text.
    std::string TextOf(const std::string& name) { return dynamic_cast<Text&>(Named(name)).text; }
    bool Shown(const std::string& name) { return Named(name).IsActiveInHierarchy(); }
    bool PanelShown(const char* key) { return game.ScreenByKey(key)->IsActiveSelf(); }
};

}  // namespace quorvane::test
