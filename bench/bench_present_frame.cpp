// One whole frame (logic and drawing into the headless runner's 1080x1920 software picture) of the busy
// board, beside the same frame with the floating present bobbing and drifting over it: the present adds
// one animated element that moves every frame, so the kept picture is drawn again around it each time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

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
    OffscreenTarget target;
    std::unique_ptr<SceneRenderer> renderer;

    explicit BusyBoard(int width = 1080, int height = 1920, bool windowBoard = false)
        : BenchPlatform(*DateTime::FromCivil(2025, 2, 1, 10, 0, 0)), target(width, height) {
        Data d = FullBoardRecord();
        if (windowBoard) {
            // The board scripts/measure-idle-cpu plays: tiers 3 to 14, four of them special.
            d.tiersOwned.clear();
            for (int i = 0; i < Data::SPOT_COUNT; ++i)
                d.tiersOwned.push_back(3 + i);
            d.specialsOwned.assign(Data::SPOT_COUNT, false);
            for (const int i : {1, 4, 7, 10})
                d.specialsOwned[static_cast<size_t>(i)] = true;
            d.highestTier = 14;
        }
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

// The board the idle measure plays, at about the size of its window on a 1920x1080 screen, as the window
// draws it: what one frame at rest costs there, with how much of the picture each frame draws again. With
// `sleeping`, the loop's wait for the next frame comes between frames (untimed), as in the window, where
// the frame's data is no longer in the caches when the frame begins.
void RunWindowFrames(benchmark::State& state, bool sleeping) {
    BusyBoard board(540, 960, true);
    if (!board.Ready()) {
        state.SkipWithError("no software renderer or fonts");
        return;
    }
    board.game.present.presentManager->SetEnabled(false);
    board.renderer->Draw(*board.game.scene);
    double pixels = 0, rects = 0, frames = 0;
    for (auto _ : state) {
        if (sleeping) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            state.ResumeTiming();
        }
        board.Frame();
        benchmark::DoNotOptimize(board.renderer->Draw(*board.game.scene));
        for (const SDL_Rect& r : board.renderer->Redrawn())
            pixels += static_cast<double>(r.w) * r.h;
        rects += static_cast<double>(board.renderer->Redrawn().size());
        ++frames;
    }
    state.counters["redrawnPixels"] = frames > 0 ? pixels / frames : 0;
    state.counters["rects"] = frames > 0 ? rects / frames : 0;
}

void BM_FrameBusyWindow(benchmark::State& state) {
    RunWindowFrames(state, false);
}
BENCHMARK(BM_FrameBusyWindow)->Unit(benchmark::kMillisecond);

void BM_FrameBusyWindowBetweenWaits(benchmark::State& state) {
    RunWindowFrames(state, true);
}
BENCHMARK(BM_FrameBusyWindowBetweenWaits)->Unit(benchmark::kMillisecond);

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
