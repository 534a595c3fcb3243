#pragma once

// The game scene of a benchmark, on in-memory platform services.

#include "board/TutorialManager.h"
#include "economy/NumberFormat.h"
#include "economy/Utils.h"
#include "engine/Scene.h"
#include "platform/Platform.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryAnalytics.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "platform/fake/ScriptedRandom.h"
#include "scene/GameSceneBuilder.h"
#include "state/Data.h"

namespace quorvane {

constexpr float BENCH_FRAME = 1.0f / 60.0f;

// In-memory platform services, installed as Platform::instance for the life of the object.
struct BenchPlatform {
    MemoryPreferenceStore preferences;
    ManualClock clock;
    ScriptedRandom random;
    MemoryLog log;
    MemoryAnalytics analytics;
    FakeAudio audio;
    Platform platform;

    explicit BenchPlatform(const DateTime& now) : clock(now) {
        platform.preferences = &preferences;
        platform.clock = &clock;
        platform.deviceClock = &clock;
        platform.random = &random;
        platform.log = &log;
        platform.analytics = &analytics;
        Platform::instance = &platform;
        Utils::SetNumberRegion(NumberFormat::English());
    }
    ~BenchPlatform() { Platform::instance = nullptr; }
    BenchPlatform(const BenchPlatform&) = delete;
    BenchPlatform& operator=(const BenchPlatform&) = delete;

    // A record past the tutorial, last seen now.
    Data PlayedRecord() const {
        Data d;
        d.username = "Bench";
        d.tutorialStage = TutorialManager::FINAL_STAGE;
        d.lastOnline = clock.Now().ToStamp();
        d.lastPremiumRedeemed = d.lastOnline;
        d.lastDailyRewardRedeemed = d.lastOnline;
        return d;
    }

    // The game scene built on the stored record and started.
    GameScene StartGame() {
        GameSceneBuilder::Services services;
        services.audio = &audio;
        GameScene game = GameSceneBuilder::BuildGameScene(services);
        game.scene->MakeCurrent();
        game.scene->Begin();
        return game;
    }
};

}  // namespace quorvane
