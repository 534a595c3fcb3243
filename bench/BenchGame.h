#pragma once

// The game scene of a benchmark, on in-memory platform services.

#include "board/TutorialManager.h"
#include "engine/Scene.h"
#include "platform/SimulatedAds.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakePlatform.h"
#include "scene/GameSceneBuilder.h"
#include "state/Data.h"

namespace quorvane {

constexpr float BENCH_FRAME = 1.0f / 60.0f;

// In-memory platform services, installed as Platform::instance for the life of the object, and the
// audio the game scene plays into.
struct BenchPlatform : FakePlatform {
    FakeAudio audio;
    // The desktop's ad service, whose ads the scene draws; ready at once, never failing.
    SimulatedAds simulatedAds{ReadyAds()};

    explicit BenchPlatform(const DateTime& now) : FakePlatform(now) { platform.ads = &simulatedAds; }

    static SimulatedAds::Options ReadyAds() {
        SimulatedAds::Options o;
        o.firstLoadSeconds = 0;
        o.loadFailureChance = 0;
        return o;
    }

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

    // A played record with a piece on every spot (tiers 0 to 11: no two alike, so the board only pops)
    // and coins to spare.
    Data FullBoardRecord() const {
        Data d = PlayedRecord();
        d.coins = 123456789;
        d.highestTier = 11;
        d.tiersOwned.clear();
        for (int i = 0; i < Data::SPOT_COUNT; ++i) {
            d.tiersOwned.push_back(i);
        }
        return d;
    }

    // The game scene built on the stored record and started.
    GameScene StartGame() {
        GameSceneBuilder::Services services;
        services.audio = &audio;
        services.simulatedAds = &simulatedAds;
        GameScene game = GameSceneBuilder::BuildGameScene(services);
        game.scene->MakeCurrent();
        game.scene->Begin();
        return game;
    }
};

}  // namespace quorvane
