// One whole frame (logic and drawing into the headless runner's 1080x1920 software picture) of the busy
// board, beside the same frame with the floating present bobbing and drifting over it: the present adds
// one animated element that moves every frame, so the kept picture is drawn again around it each time.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "art/GamePictures.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "rewards/FloatingPresentManager.h"
#include "state/DataManager.h"
#include "state/Serializer.h"

namespace quorvane {
namespace {

// The game past the tutorial with a piece on every spot (tiers 0 to 11, so the board only pops) and both
// boosts running, drawn into a kept picture as the headless runner draws.
struct BusyBoard : BenchPlatform {
    GameScene game;
    OffscreenTarget target{1080, 1920};
    std::unique_ptr<SceneRenderer> renderer;

    BusyBoard() : BenchPlatform(*DateTime::FromCivil(2025, 2, 1, 10, 0, 0)) {
        Data d = FullBoardRecord();
        Serializer::Save(DataManager::SAVE_KEY, d);
        game = StartGame();
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
        if (target.IsReady()) {
            renderer = std::make_unique<SceneRenderer>(target.Renderer());
            renderer->SetRetained(true, target.Surface());
            GamePictures::Register(renderer->Pictures());
        }
    }
    ~BusyBoard() {
        renderer.reset();
        game = GameScene{};
    }

    void Frame() {
        DataManager::instance->data.doubleRewardDuration = 1000;
        DataManager::instance->data.quintupleRewardDuration = 1000;
        simulatedAds.Advance(BENCH_FRAME);
        game.scene->Frame(BENCH_FRAME);
    }
    // Runs frames until the present's countdown ends and it floats over the board.
    void BringPresent() {
        FloatingPresentManager& present = *game.present.presentManager;
        while (!present.IsPresentShown()) {
            Frame();
        }
    }
    bool Ready() const { return renderer && renderer->Texts().Ready(); }
};

void RunFrames(benchmark::State& state, bool present) {
    BusyBoard board;
    if (!board.Ready()) {
        state.SkipWithError("no software renderer or fonts");
        return;
    }
    if (present) {
        board.BringPresent();
    } else {
        // The plain board keeps no present, however long the run.
        board.game.present.presentManager->SetEnabled(false);
    }
    board.renderer->Draw(*board.game.scene);
    for (auto _ : state) {
        board.Frame();
        benchmark::DoNotOptimize(board.renderer->Draw(*board.game.scene));
    }
    state.counters["present"] = board.game.present.presentManager->IsPresentShown() ? 1 : 0;
}

void BM_FramePlainBoard(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_FramePlainBoard)->Unit(benchmark::kMillisecond);

void BM_FrameFloatingPresent(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_FrameFloatingPresent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
