#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "board/TutorialManager.h"
#include "common/TestPlatform.h"
#include "economy/Utils.h"
#include "engine/Scene.h"
#include "platform/SimulatedAds.h"
#include "platform/fake/FakeAudio.h"
#include "scene/GameSceneBuilder.h"
#include "state/DataManager.h"
#include "state/Serializer.h"

namespace quorvane::test {

// The real game scene on fake platform services, with a record the test shapes before the game loads it.
// The saved record took the daily bonus today, so no bonus drops golden boxes onto the board.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    TestPlatform platform;
    MemoryAnalytics& analytics = platform.analytics;
    FakeAudio audio;
    // The simulated ad service whose ads the scene draws, when a test sets one; the platform's ad service
    // is the scripted one unless the test points it elsewhere.
    SimulatedAds* simulatedAds = nullptr;
    GameScene game;

    GameFixture() { platform.SetNow(2025, 1, 1, 10, 0, 0); }
    ~GameFixture() override {
        // The scene's parts refer to the services: the scene goes first.
        game = GameScene{};
    }

    // Saves a record where the game loads it: a new game as `shape` leaves it, past the tutorial unless
    // `shape` says otherwise.
    void Save(const std::function<void(Data&)>& shape = {}) {
        Data d;
        d.username = "Tester";
        d.tutorialStage = TutorialManager::FINAL_STAGE;
        d.lastOnline = platform.clock.Now().ToStamp();
        d.lastPremiumRedeemed = d.lastOnline;
        d.lastDailyRewardRedeemed = d.lastOnline;
        if (shape) {
            shape(d);
        }
        ASSERT_TRUE(Serializer::Save(DataManager::SAVE_KEY, d));
    }

    // Builds the scene, begins it and runs its first frame (the started notices). `beforeBegin` sees the
    // built scene before any of its components is created.
    void StartGame(const std::function<void()>& beforeBegin = {}) {
        GameSceneBuilder::Services services;
        services.audio = &audio;
        services.simulatedAds = simulatedAds;
        game = GameSceneBuilder::BuildGameScene(services);
        if (beforeBegin) {
            beforeBegin();
        }
        game.scene->MakeCurrent();
        game.scene->Begin();
        Frame();
    }

    // Saves the record shaped by `shape` and starts the game on it.
    void StartWith(const std::function<void(Data&)>& shape = {}) {
        Save(shape);
        StartGame();
    }

    void Frame(float seconds = FRAME) { game.scene->Frame(seconds); }

    Scene& S() { return *game.scene; }
    Data& D() { return DataManager::instance->data; }
};

}  // namespace quorvane::test
