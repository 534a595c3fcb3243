#pragma once

#include <functional>

#include "board/BoardManager.h"
#include "board/BoxOnBoard.h"
#include "board/HelpingHand.h"
#include "board/ObjectOnBoard.h"
#include "board/ObjectsManager.h"
#include "board/TutorialManager.h"
#include "common/GameFixture.h"
#include "engine/Element.h"
#include "scene/GameSceneBuilder.h"
#include "state/DataManager.h"

namespace quorvane::test {

// The game scene with the board's parts at hand, and pointer moves on its pieces.
class BoardFixture : public GameFixture {
  protected:
    // How many tiers the scene's catalogue has (known before the game starts, for shaping a record).
    static int32_t CatalogueLength() {
        GameScene built = GameSceneBuilder::BuildGameScene(GameSceneBuilder::Services{});
        return static_cast<int32_t>(built.objectsManager->objects.size());
    }

    // Runs frames of `frame` seconds until `seconds` have passed (rounded to whole frames).
    void Run(double seconds, float frame = FRAME) {
        const auto count = static_cast<long>(seconds / frame + 0.5);
        for (long i = 0; i < count; ++i) {
            Frame(frame);
        }
    }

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

// Twelve empty spots with the given tiers set.
inline std::vector<int32_t> Tiers(std::initializer_list<std::pair<int, int32_t>> set) {
    std::vector<int32_t> tiers(Data::SPOT_COUNT, Data::EMPTY_SPOT);
    for (auto [spot, tier] : set) {
        tiers[static_cast<size_t>(spot)] = tier;
    }
    return tiers;
}

}  // namespace quorvane::test
