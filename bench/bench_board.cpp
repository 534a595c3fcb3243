// The board's per-frame work with every spot popping, and one merge from touch to stored state.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "board/BoardManager.h"
#include "board/ObjectOnBoard.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "scene/GameSceneBuilder.h"
#include "state/DataManager.h"
#include "state/Serializer.h"

namespace quorvane {
namespace {

constexpr float FRAME = BENCH_FRAME;

// The real game scene on in-memory platform services, started on a saved record past the tutorial.
struct Game : BenchPlatform {
    GameScene game;

    explicit Game(const std::vector<int32_t>& tiers)
        : BenchPlatform(*DateTime::FromCivil(2025, 2, 1, 10, 0, 0)) {
        Data d = PlayedRecord();
        d.highestTier = 25;
        d.tiersOwned = tiers;
        Serializer::Save(DataManager::SAVE_KEY, d);
        game = StartGame();
        game.scene->Frame(FRAME);
    }
    ~Game() { game = GameScene{}; }
    Data& D() { return DataManager::instance->data; }
    void Boost() {
        // Both boosts: the tenfold multiplier, a pop from every piece every 0.3 s.
        D().doubleRewardDuration = 1000;
        D().quintupleRewardDuration = 1000;
    }
};

// One frame of the game scene (all components, sequences and tweens, no drawing) with twelve pieces that
// pop ten times as often as without a boost.
void BM_FrameFullBoardPopping(benchmark::State& state) {
    std::vector<int32_t> tiers;
    for (int i = 0; i < 12; ++i) {
        tiers.push_back(i);  // no two alike: nothing but pops
    }
    Game g(tiers);
    const double coins = g.D().coins;
    for (auto _ : state) {
        g.Boost();
        g.game.scene->Frame(FRAME);
    }
    state.counters["pops/frame"] = benchmark::Counter(static_cast<double>(g.audio.effects.Count("coin")) /
                                                      static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(g.D().coins - coins);
}
BENCHMARK(BM_FrameFullBoardPopping);

// A merge from the pointer going down on a piece, through its drag and release over its twin, to the
// record's list holding the new tier. Between merges (untimed) the scene plays the merge out and the
// pair is laid out again.
void BM_MergeTouchToStoredState(benchmark::State& state) {
    Game g(std::vector<int32_t>(12, -1));
    Scene& scene = *g.game.scene;
    BoardManager& board = *BoardManager::instance;
    const Vector2 from = scene.camera.WorldToScreen(g.game.spots[0].spot->WorldPosition());
    const Vector2 to = scene.camera.WorldToScreen(g.game.spots[4].spot->WorldPosition());
    int64_t merges = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int spot : {0, 4}) {
            g.D().tiersOwned[static_cast<size_t>(spot)] = 3;
            g.D().specialsOwned[static_cast<size_t>(spot)] = false;
            board.objectsOnBoard[static_cast<size_t>(spot)]->PlaceAtRest();
            board.objectsOnBoard[static_cast<size_t>(spot)]->SetUp(3, false);
        }
        g.random.QueueInt(50);
        state.ResumeTiming();

        scene.input.PointerDown(0, from);
        for (int step = 1; step <= 8; ++step) {
            scene.input.PointerMove(0, from + (to - from) * (static_cast<float>(step) / 8));
        }
        scene.input.PointerUp(0, to);
        benchmark::DoNotOptimize(g.D().tiersOwned[4]);

        state.PauseTiming();
        merges += g.D().tiersOwned[4] == 4 && g.D().tiersOwned[0] == Data::EMPTY_SPOT ? 1 : 0;
        // The merge's reveal and the slide home play out.
        for (int i = 0; i < 55; ++i) {
            scene.Frame(FRAME);
        }
        g.D().tiersOwned[4] = Data::EMPTY_SPOT;
        board.objectsOnBoard[4]->DisableObject();
        state.ResumeTiming();
    }
    if (merges != state.iterations()) {
        state.SkipWithError("a drag did not merge");
    }
}
BENCHMARK(BM_MergeTouchToStoredState);

}  // namespace
}  // namespace quorvane
