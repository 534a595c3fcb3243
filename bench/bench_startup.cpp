// The start-up of a saved mid-game: from nothing to the first frame drawn. The game scene is built on the
// tests' sample mid-game record, saved two hours ago (a busy board, boosts running), started (the record is
// read, the board rebuilt, the shop's rows made, the absence paid and the offline panel shown), run for one
// frame and drawn into the headless runner's 1080x1920 software picture.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "BenchGame.h"
#include "app/GameSceneLoad.h"
#include "art/GamePictures.h"
#include "common/SampleRecords.h"
#include "engine/Scene.h"
#include "platform/desktop/SoundSynth.h"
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

// The saved text of the sample mid-game, left two hours before the launch.
std::string MidGameSave() {
    BenchPlatform saved(*DateTime::FromCivil(2025, 2, 1, 10, 0, 0));
    Data d = test::MidGameRecord();
    const Data played = saved.PlayedRecord();
    d.lastOnline = played.lastOnline;
    d.lastSpinRedeemed = played.lastOnline;
    d.lastPremiumRedeemed = played.lastPremiumRedeemed;
    d.lastDailyRewardRedeemed = played.lastDailyRewardRedeemed;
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

// The whole launch as the window makes it, with and without the loading scene, from nothing to the game
// scene's first frame drawn. Both do the same work: the software picture and the renderer, the 40 TV
// pictures painted, the sounds synthesised, the game scene built on the save and begun, its first frame
// run and drawn. With the loader, the loading scene is drawn first and then at most once per 1/60 s while
// the work runs in its slices, as in the window; "first_loading_frame_ms" is the time from the launch to
// the loading scene's first picture.
using Clock = std::chrono::steady_clock;
constexpr auto SCREEN_FRAME = std::chrono::microseconds(16667);

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_LaunchToGameFrame(benchmark::State& state) {
    const bool withLoader = state.range(0) != 0;
    const std::string save = MidGameSave();
    double firstLoadingFrameMs = 0;
    double loadingFrames = 0;
    double loadingDrawMs = 0;
    int launches = 0;
    for (auto _ : state) {
        const Clock::time_point launched = Clock::now();
        Launch launch(save);
        OffscreenTarget target{1080, 1920};
        if (!target.IsReady()) {
            state.SkipWithError("no software renderer");
            return;
        }
        SceneRenderer renderer(target.Renderer());
        GamePictures::Register(renderer.Pictures());
        std::vector<std::pair<std::string, Pcm>> clips;
        GameSceneLoad::Sources sources;
        sources.pictures = &renderer.Pictures();
        sources.soundsReady = [&clips] {
            clips = SoundSynth::AllClips();
            return true;
        };
        sources.services.audio = &launch.audio;
        GameSceneLoad start(sources);
        if (withLoader) {
            start.loading.scene->MakeCurrent();
            start.loading.scene->Begin();
            auto lastDrawn = Clock::time_point{};
            bool loading = true;
            while (loading) {
                loading = start.Frame(BENCH_FRAME);
                const Clock::time_point now = Clock::now();
                if (!loading || now - lastDrawn >= SCREEN_FRAME) {
                    const Clock::time_point drawStart = Clock::now();
                    benchmark::DoNotOptimize(renderer.Draw(*start.loading.scene));
                    loadingDrawMs += MillisecondsSince(drawStart);
                    if (lastDrawn == Clock::time_point{}) {
                        firstLoadingFrameMs += MillisecondsSince(launched);
                    }
                    lastDrawn = now;
                    ++loadingFrames;
                }
            }
        } else {
            start.load.RunToEnd();
        }
        GameScene game = std::move(start.game);
        game.scene->MakeCurrent();
        game.scene->Frame(BENCH_FRAME);
        benchmark::DoNotOptimize(renderer.Draw(*game.scene));
        ++launches;
        state.PauseTiming();
        game = GameScene{};
        state.ResumeTiming();
    }
    if (withLoader && launches > 0) {
        state.counters["first_loading_frame_ms"] = firstLoadingFrameMs / launches;
        state.counters["loading_frames_drawn"] = loadingFrames / launches;
        state.counters["loading_draw_ms"] = loadingDrawMs / launches;
    }
}
// On a busy machine the fastest of several repetitions says most about the work itself.
BENCHMARK(BM_LaunchToGameFrame)
    ->ArgName("loader")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
}  // namespace quorvane
