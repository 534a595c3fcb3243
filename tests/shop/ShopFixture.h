#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/BoardManager.h"
#include "board/ObjectsManager.h"
#include "common/TestPlatform.h"
#include "economy/NumberFormat.h"
#include "economy/Utils.h"
#include "engine/Element.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/MemoryAnalytics.h"
#include "scene/GameSceneBuilder.h"
#include "shop/LevelDisplay.h"
#include "shop/LockedFeatures.h"
#include "shop/MainBuyButton.h"
#include "shop/NewFeatureUnlockedScreen.h"
#include "shop/NewObjectScreen.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "state/DataManager.h"
#include "state/Serializer.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {

// The real game scene on fake platform services, started on a record the test shapes.
class ShopFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    TestPlatform platform;
    MemoryAnalytics analytics;
    FakeAudio audio;
    GameScene game;

    ShopFixture() {
        platform.platform.analytics = &analytics;
        // The 1st of a month: no daily bonus drops boxes onto the board.
        platform.SetNow(2025, 1, 1, 10, 0, 0);
        Utils::SetNumberRegion(NumberFormat::English());
    }
    ~ShopFixture() override {
        // The scene's parts refer to the services: the scene goes first.
        game = GameScene{};
        Utils::ResetNumberRegion();
    }

    // Starts the game on a new game's record as `shape` leaves it (past the tutorial).
    void StartWith(const std::function<void(Data&)>& shape = {}) {
        Data d;
        d.username = "Tester";
        d.tutorialStage = 3;
        d.lastOnline = platform.clock.Now().ToStamp();
        d.lastPremiumRedeemed = d.lastOnline;
        d.lastDailyRewardRedeemed = d.lastOnline;
        if (shape) {
            shape(d);
        }
        ASSERT_TRUE(Serializer::Save(DataManager::SAVE_KEY, d));
        GameSceneBuilder::Services services;
        services.audio = &audio;
        game = GameSceneBuilder::BuildGameScene(services);
        game.scene->MakeCurrent();
        game.scene->Begin();
        Frame();
    }
    // Starts the game with the highest tier index `highest` reached.
    void StartAt(int32_t highest) {
        StartWith([highest](Data& d) { d.highestTier = highest; });
    }

    void Frame(float seconds = FRAME) { game.scene->Frame(seconds); }

    Scene& S() { return *game.scene; }
    Data& D() { return DataManager::instance->data; }
    // The pieces of `tier` bought so far (the loaded record always holds the per-tier counts).
    int32_t& Bought(int32_t tier) { return D().tiersBought.value().at(static_cast<size_t>(tier)); }
    int32_t TierCount() { return static_cast<int32_t>(ObjectsManager::instance->objects.size()); }
    const ObjectInfo& Object(int32_t tier) { return ObjectsManager::instance->objects.at(tier); }
    ShopManager& Shop() { return *S().FindComponent<ShopManager>(); }
    ShopItem& Row(int32_t tier) { return *Shop().shopItems.at(static_cast<size_t>(tier)); }
    MainBuyButton& MainBuy() { return *S().FindComponent<MainBuyButton>(); }
    LockedFeatures& Locked() { return *S().FindComponent<LockedFeatures>(); }
    ScreenManager& Screens() { return *ScreenManager::instance; }
    NewObjectScreen& Announcement(const char* key) {
        for (NewObjectScreen* s : S().FindComponents<NewObjectScreen>()) {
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
    std::string TextOf(const std::string& name) { return dynamic_cast<Text&>(Named(name)).text; }
    bool Shown(const std::string& name) { return Named(name).IsActiveInHierarchy(); }
    bool PanelShown(const char* key) { return game.ScreenByKey(key)->IsActiveSelf(); }
};

}  // namespace quorvane::test
