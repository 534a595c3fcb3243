// The start-up of a saved mid-game: from nothing to the first frame drawn. The game scene is built on a
// record saved two hours ago in the middle of a game (ten spots full, boosts running), started (the
// record is read, the board rebuilt, the shop's rows made, the absence paid and the offline panel shown),
// run for one frame and drawn into the headless runner's 1080x1920 software picture.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "art/GamePictures.h"
#include "engine/Scene.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "scene/GameSceneBuilder.h"
#include "state/DataManager.h"
#include "state/Serializer.h"

namespace quorvane {
namespace {

// The platform services of one launch, with the preference store holding the saved mid-game.
struct Launch : BenchPlatform {
    explicit Launch(const std::string& save) : BenchPlatform(*DateTime::FromCivil(2025, 2, 1, 12, 0, 0)) {
        preferences.SetString(DataManager::SAVE_KEY, save);
    }
};

// The saved text of a game at level 10, left two hours before the launch.
std::string MidGameSave() {
    BenchPlatform saved(*DateTime::FromCivil(2025, 2, 1, 10, 0, 0));
    Data d = saved.PlayedRecord();
    d.username = "Player_482913";
    d.coins = 5.2e6;
    d.earnings = 9.8e6;
    d.gems = 340;
    d.highestTier = 9;
    constexpr int32_t NONE = Data::EMPTY_SPOT;
    d.tiersOwned = {5, 5, 4, 6, 3, NONE, 2, 5, 1, NONE, 4, 3};
    d.specialsOwned[3] = true;
    for (int t = 0; t <= 6; ++t) {
        (*d.tiersBought)[static_cast<size_t>(t)] = 12 - t;
    }
    d.doubleRewardDuration = 600;
    d.quintupleRewardDuration = 120;
    d.lastSpinRedeemed = d.lastOnline;
    Serializer::Save(DataManager::SAVE_KEY, d);
    return *saved.preferences.GetString(DataManager::SAVE_KEY);
}

// Builds the game scene, starts it and runs its first frame.
GameScene StartGame(Launch& launch) {
    GameScene game = launch.StartGame();
    game.scene->Frame(BENCH_FRAME);
    return game;
}

// Launch to first frame drawn: the software picture, the renderer with the game's pictures and its
// fonts, the game scene started on the save, its first frame, and the drawing of that frame.
void BM_StartupToFirstFrameDrawn(benchmark::State& state) {
    const std::string save = MidGameSave();
    int drawn = 0;
    for (auto _ : state) {
        Launch launch(save);
        OffscreenTarget target{1080, 1920};
        if (!target.IsReady()) {
            state.SkipWithError("no software renderer");
            return;
        }
        SceneRenderer renderer(target.Renderer());
        GamePictures::Register(renderer.Pictures());
        if (!renderer.Texts().Ready()) {
            state.SkipWithError("no fonts");
            return;
        }
        GameScene game = StartGame(launch);
        drawn = renderer.Draw(*game.scene);
        benchmark::DoNotOptimize(drawn);
        // The scene goes before the platform it was built on.
        state.PauseTiming();
        game = GameScene{};
        state.ResumeTiming();
    }
    state.counters["elements"] = drawn;
}
BENCHMARK(BM_StartupToFirstFrameDrawn)->Unit(benchmark::kMillisecond);

// The drawing part alone: the first drawing of the started scene by a renderer made just before (the
// pictures and texts are painted for the first time in it).
void BM_FirstDrawOfTheStartedScene(benchmark::State& state) {
    const std::string save = MidGameSave();
    for (auto _ : state) {
        state.PauseTiming();
        auto launch = std::make_unique<Launch>(save);
        auto target = std::make_unique<OffscreenTarget>(1080, 1920);
        if (!target->IsReady()) {
            state.SkipWithError("no software renderer");
            return;
        }
        auto renderer = std::make_unique<SceneRenderer>(target->Renderer());
        GamePictures::Register(renderer->Pictures());
        GameScene game = StartGame(*launch);
        state.ResumeTiming();
        benchmark::DoNotOptimize(renderer->Draw(*game.scene));
        state.PauseTiming();
        game = GameScene{};
        renderer.reset();
        target.reset();
        launch.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstDrawOfTheStartedScene)->Unit(benchmark::kMillisecond);

// The game's own part of the start-up: the scene built and started on the save and its first frame,
// without drawing.
void BM_StartupLogicOnly(benchmark::State& state) {
    const std::string save = MidGameSave();
    for (auto _ : state) {
        Launch launch(save);
        GameScene game = StartGame(launch);
        benchmark::DoNotOptimize(game.scene.get());
        state.PauseTiming();
        game = GameScene{};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupLogicOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
