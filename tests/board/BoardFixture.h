#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "board/BoardManager.h"
#include "board/BoxOnBoard.h"
#include "board/HelpingHand.h"
#include "board/ObjectOnBoard.h"
#include "board/ObjectsManager.h"
#include "board/TutorialManager.h"
#include "common/TestPlatform.h"
#include "economy/NumberFormat.h"
#include "economy/Utils.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/MemoryAnalytics.h"
#include "scene/GameSceneBuilder.h"
#include "state/DataManager.h"
#include "state/Serializer.h"

namespace quorvane::test {

// The real game scene on fake platform services, with a record the test shapes before the game loads it.
// The clock stands on the 1st of a month, so no daily bonus drops golden boxes onto the board.
class BoardFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    TestPlatform platform;
    MemoryAnalytics analytics;
    FakeAudio audio;
    GameScene game;

    BoardFixture() {
        platform.platform.analytics = &analytics;
        platform.SetNow(2025, 1, 1, 10, 0, 0);
        Utils::SetNumberRegion(NumberFormat::English());
    }
    ~BoardFixture() override {
        // The scene's parts refer to the services: the scene goes first.
        game = GameScene{};
        Utils::ResetNumberRegion();
    }

    // Saves a record where the game loads it: a new game as `shape` leaves it, past the tutorial unless
    // `shape` says otherwise.
    void Save(const std::function<void(Data&)>& shape = {}) {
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
    }

    // Builds the scene, begins it and runs its first frame (the started notices). `beforeBegin` sees the
    // built scene before any of its components is created.
    void StartGame(const std::function<void()>& beforeBegin = {}) {
        GameSceneBuilder::Services services;
        services.audio = &audio;
        game = GameSceneBuilder::BuildGameScene(services);
        if (beforeBegin) {
            beforeBegin();
        }
        game.scene->MakeCurrent();
        game.scene->Begin();
        Frame();
    }

    // How many tiers the scene's catalogue has (known before the game starts, for shaping a record).
    static int32_t CatalogueLength() {
        GameScene built = GameSceneBuilder::BuildGameScene(GameSceneBuilder::Services{});
        return static_cast<int32_t>(built.objectsManager->objects.size());
    }

    // Saves the record shaped by `shape` and starts the game on it.
    void StartWith(const std::function<void(Data&)>& shape) {
        Save(shape);
        StartGame();
    }

    void Frame(float seconds = FRAME) { game.scene->Frame(seconds); }
    // Runs frames of `frame` seconds until `seconds` have passed (rounded to whole frames).
    void Run(double seconds, float frame = FRAME) {
        const auto count = static_cast<long>(seconds / frame + 0.5);
        for (long i = 0; i < count; ++i) {
            Frame(frame);
        }
    }

    Scene& S() { return *game.scene; }
    Data& D() { return DataManager::instance->data; }
    BoardManager& Board() { return *BoardManager::instance; }
    ObjectOnBoard& Piece(int spot) { return *Board().objectsOnBoard[static_cast<size_t>(spot)]; }
    BoxOnBoard& Box(int spot) { return *Board().boxObjects[static_cast<size_t>(spot)]; }
    BoxOnBoard& GoldenBox(int spot) { return *Board().goldenBoxObjects[static_cast<size_t>(spot)]; }
    HelpingHand& Hand() { return *Board().helpingHand; }
    TutorialManager& Tutorial() { return *Board().tutorialManager; }

    Vector3 SpotPosition(int spot) { return game.spots[static_cast<size_t>(spot)].spot->WorldPosition(); }
    Vector2 Screen(Vector3 world) { return S().camera.WorldToScreen(world); }

    // Presses the piece of `spot` at its centre, drags it in a few moves and releases it at `release`.
    void Drag(int spot, Vector3 release, int pointer = 0) {
        Press(spot, pointer);
        MoveTo(release, pointer);
        Release(release, pointer);
    }
    void Press(int spot, int pointer = 0) {
        S().input.PointerDown(pointer, Screen(Piece(spot).Position()));
        pressPoint = Piece(spot).Position();
    }
    void MoveTo(Vector3 to, int pointer = 0) {
        for (int step = 1; step <= 4; ++step) {
            const float t = static_cast<float>(step) / 4;
            S().input.PointerMove(pointer, Screen(pressPoint + (to - pressPoint) * t));
        }
    }
    void Release(Vector3 at, int pointer = 0) { S().input.PointerUp(pointer, Screen(at)); }

    // How often the effects channel played a clip.
    int Played(const std::string& clip) const { return audio.effects.Count(clip); }

  private:
    Vector3 pressPoint;
};

// Twelve -1 entries with the given tiers set.
inline std::vector<int32_t> Tiers(std::initializer_list<std::pair<int, int32_t>> set) {
    std::vector<int32_t> tiers(12, -1);
    for (auto [spot, tier] : set) {
        tiers[static_cast<size_t>(spot)] = tier;
    }
    return tiers;
}

}  // namespace quorvane::test
