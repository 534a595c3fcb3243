// One frame of the game scene with every spot holding a popping piece: its logic alone, and its logic
// with the drawing into the headless runner's 1080x1920 software picture.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "art/GamePictures.h"
#include "content/TvCatalogue.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "rewards/SpinScreen.h"
#include "rewards/TasksManager.h"
#include "scene/GameSceneBuilder.h"
#include "state/DataManager.h"
#include "state/Serializer.h"
#include "ui/ScreenManager.h"

namespace quorvane {
namespace {

constexpr float FRAME = BENCH_FRAME;

// The real game scene on in-memory platform services, started on a record past the tutorial with a
// piece on every spot (tiers 0 to 11: no two alike, so the board only pops).
struct FullBoard : BenchPlatform {
    GameScene game;

    // `shape` changes the record further before the game loads it.
    explicit FullBoard(const std::function<void(Data&)>& shape = {})
        : BenchPlatform(*DateTime::FromCivil(2025, 2, 1, 10, 0, 0)) {
        Data d = FullBoardRecord();
        if (shape) {
            shape(d);
        }
        Serializer::Save(DataManager::SAVE_KEY, d);
        game = StartGame();
        // Past the pieces' entry: the board at play.
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
    }
    ~FullBoard() { game = GameScene{}; }

    Data& D() { return DataManager::instance->data; }
    // One frame with both income boosts running, so that every piece pops several times a second; the
    // ad service moves on before it, as the app moves it between frames.
    void Frame() {
        D().doubleRewardDuration = 1000;
        D().quintupleRewardDuration = 1000;
        simulatedAds.Advance(FRAME);
        game.scene->Frame(FRAME);
    }
    // Puts a rewarded ad over the board, shown from its start, and lets the ad screen come up.
    void ShowAd() {
        simulatedAds.Show("doubleReward");
        Frame();
    }
    // An ad that has run to its end is watched again from its start, so that the timed frames always
    // see one running.
    void KeepAdRunning() {
        const SimulatedAds::ShownAd* ad = simulatedAds.Current();
        if (ad == nullptr || ad->Ended()) {
            simulatedAds.End(AdResult::Finished);
            simulatedAds.Show("doubleReward");
        }
    }
    // Shows a panel as navigation would, over the board.
    void Show(const std::string& key) {
        if (Panel* panel = game.ScreenByKey(key)) {
            panel->SetActive(true);
        }
    }
};

// The headless runner's drawing: SDL's software renderer into a picture of the logical size, with the
// game's own pictures registered.
struct Offscreen {
    OffscreenTarget target{1080, 1920};
    std::unique_ptr<SceneRenderer> renderer;

    Offscreen() {
        if (target.IsReady()) {
            renderer = std::make_unique<SceneRenderer>(target.Renderer());
            // The picture keeps its pixels between frames, as the headless runner's does.
            renderer->SetRetained(true, target.Surface());
            GamePictures::Register(renderer->Pictures());
        }
    }
    bool Ready() { return renderer && renderer->Texts().Ready(); }
};

// Coin pops heard per timed frame, to show that the board was busy.
void CountPops(benchmark::State& state, FullBoard& board, int popsBefore) {
    state.counters["pops/frame"] =
        benchmark::Counter(static_cast<double>(board.audio.effects.Count("coin") - popsBefore) /
                           static_cast<double>(state.iterations()));
}

// The logic of one frame: every component, sequence and tween of the scene, no drawing.
void BM_FrameLogic(benchmark::State& state) {
    FullBoard board;
    const int pops = board.audio.effects.Count("coin");
    for (auto _ : state) {
        board.Frame();
    }
    CountPops(state, board, pops);
}
BENCHMARK(BM_FrameLogic)->Unit(benchmark::kMicrosecond);

// The logic of one frame with the full-screen ad over the board: the board runs on under it.
void BM_FrameLogicAdShowing(benchmark::State& state) {
    FullBoard board;
    board.ShowAd();
    const int pops = board.audio.effects.Count("coin");
    for (auto _ : state) {
        board.KeepAdRunning();
        board.Frame();
    }
    CountPops(state, board, pops);
}
BENCHMARK(BM_FrameLogicAdShowing)->Unit(benchmark::kMicrosecond);

// The board and its drawing, ready for timed frames: the shop shown over it or not, the picture kept
// between frames (only what changed drawn again) or drawn whole each time, and drawn once already (the
// first drawing paints the pictures and the texts; the frames after it reuse them).
struct DrawnBoard {
    FullBoard board;
    Offscreen offscreen;

    // False, with the benchmark skipped, when there is nothing to draw with.
    bool Prepare(benchmark::State& state, bool retained, bool shopOpen) {
        if (!offscreen.Ready()) {
            state.SkipWithError("no software renderer or fonts");
            return false;
        }
        if (shopOpen) {
            board.Show("shop");
            // Past the window's opening: the shop at rest, as the board is past its pieces' entry.
            for (int i = 0; i * FRAME < GameSceneBuilder::PANEL_OPEN_SECONDS + FRAME; ++i) {
                board.Frame();
            }
        }
        if (!retained) {
            offscreen.renderer->SetRetained(false, offscreen.target.Surface());
        }
        Draw();
        return true;
    }
    int Draw() { return offscreen.renderer->Draw(*board.game.scene); }
};

// A whole frame as the headless runner would show it: the logic, then the drawing into the picture.
void BM_FrameDrawnOffscreen(benchmark::State& state) {
    DrawnBoard drawn;
    if (!drawn.Prepare(state, true, false))
        return;
    int elements = 0;
    const int pops = drawn.board.audio.effects.Count("coin");
    for (auto _ : state) {
        drawn.board.Frame();
        elements = drawn.Draw();
    }
    state.counters["elements"] = elements;
    CountPops(state, drawn.board, pops);
}
BENCHMARK(BM_FrameDrawnOffscreen)->Unit(benchmark::kMillisecond);

// The drawing alone of the same board, frozen in one frame (with nothing changed, nothing is drawn again).
void BM_DrawOnlyOffscreen(benchmark::State& state) {
    DrawnBoard drawn;
    if (!drawn.Prepare(state, true, false))
        return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawn.Draw());
    }
}
BENCHMARK(BM_DrawOnlyOffscreen)->Unit(benchmark::kMillisecond);

// The drawing of the same frozen board with every pixel drawn again, as for a first frame or an output
// that does not keep its pixels.
void BM_DrawWholeOffscreen(benchmark::State& state) {
    DrawnBoard drawn;
    if (!drawn.Prepare(state, false, false))
        return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawn.Draw());
    }
}
BENCHMARK(BM_DrawWholeOffscreen)->Unit(benchmark::kMillisecond);

// A whole frame with the shop open over the board: the dimmed full-screen layer and the window.
void BM_FrameDrawnShopOpen(benchmark::State& state) {
    DrawnBoard drawn;
    if (!drawn.Prepare(state, true, true))
        return;
    for (auto _ : state) {
        drawn.board.Frame();
        drawn.Draw();
    }
}
BENCHMARK(BM_FrameDrawnShopOpen)->Unit(benchmark::kMillisecond);

// The shop open over the board with every pixel drawn again: the dimmed layer and the window over all of it.
void BM_DrawWholeShopOpen(benchmark::State& state) {
    DrawnBoard drawn;
    if (!drawn.Prepare(state, false, true))
        return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawn.Draw());
    }
}
BENCHMARK(BM_DrawWholeShopOpen)->Unit(benchmark::kMillisecond);

// The tasks panel opened over the busy board with every row it can hold: both daily tasks and all seven
// achievements, some of them claimable (claim button and highlight shown).
struct TasksOpen {
    FullBoard board{[](Data& d) {
        d.mergedToday = 30;
        d.watchedAdsToday = 1;
        const size_t tiers = TvCatalogue::Entries().size();
        d.tierAmountGotCount = std::vector<int32_t>(tiers, 3);
        d.tierTaskRedeemed = std::vector<int32_t>(tiers, 0);
        (*d.tierAmountGotCount)[3] = 5;
        (*d.tierAmountGotCount)[10] = 12;
    }};

    TasksOpen() {
        board.game.navigation.screenManager->GoToScreen("tasks");
        board.Frame();
    }
};

// The logic of one frame with the tasks panel open.
void BM_FrameLogicTasksOpen(benchmark::State& state) {
    TasksOpen tasks;
    for (auto _ : state) {
        tasks.board.Frame();
    }
    state.counters["taskRows"] = static_cast<double>(tasks.board.game.tasks.tasksManager->taskItems.size());
}
BENCHMARK(BM_FrameLogicTasksOpen)->Unit(benchmark::kMicrosecond);

// A whole frame with the tasks panel open: the logic, then the drawing into the picture.
void BM_FrameDrawnTasksOpen(benchmark::State& state) {
    TasksOpen tasks;
    Offscreen offscreen;
    if (!offscreen.Ready()) {
        state.SkipWithError("no software renderer or fonts");
        return;
    }
    offscreen.renderer->Draw(*tasks.board.game.scene);
    int elements = 0;
    for (auto _ : state) {
        tasks.board.Frame();
        elements = offscreen.renderer->Draw(*tasks.board.game.scene);
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_FrameDrawnTasksOpen)->Unit(benchmark::kMillisecond);

// A whole frame with the full-screen ad showing: its moving TVs and countdown drawn over the board.
void BM_FrameDrawnAdShowing(benchmark::State& state) {
    DrawnBoard drawn;
    if (!drawn.Prepare(state, true, false))
        return;
    drawn.board.ShowAd();
    drawn.Draw();
    for (auto _ : state) {
        drawn.board.KeepAdRunning();
        drawn.board.Frame();
        drawn.Draw();
    }
}
BENCHMARK(BM_FrameDrawnAdShowing)->Unit(benchmark::kMillisecond);

// A whole frame with the spin wheel turning over the board: the panel open, the wheel and its marks
// drawn at a new angle every frame. A turn about to end starts again, so every timed frame turns it.
void BM_FrameDrawnWheelTurning(benchmark::State& state) {
    DrawnBoard drawn;
    if (!drawn.Prepare(state, true, false))
        return;
    drawn.board.game.navigation.screenManager->GoToScreen("spin");
    for (int i = 0; i * FRAME < GameSceneBuilder::PANEL_OPEN_SECONDS + FRAME; ++i) {
        drawn.board.Frame();
    }
    SpinScreen& wheel = *drawn.board.game.spin.spinScreen;
    wheel.TurnWheel();
    drawn.Draw();
    for (auto _ : state) {
        if (wheel._currentLerpRotationTime > SpinScreen::TURN_SECONDS - 2 * FRAME) {
            wheel.TurnWheel();
        }
        drawn.board.Frame();
        drawn.Draw();
    }
    state.counters["degrees"] = drawn.board.game.spin.wheel->rotation;
}
BENCHMARK(BM_FrameDrawnWheelTurning)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
