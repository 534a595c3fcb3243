// The frame that shows a leaderboard answer with the RANKS panel open, drawn into the headless runner's
// 1080x1920 software picture: the answer's completion, the rebuilt rows and their first drawing. The
// answers carry a plain name, a name of 15,000 line breaks and one of 60,000 letters, each a little
// different every time so that no drawn text can be reused. Reports the peak resident memory too.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchGame.h"
#include "art/GamePictures.h"
#include "engine/Panel.h"
#include "online/LeaderboardSettings.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "state/DataManager.h"
#include "state/Serializer.h"
#include "ui/ScreenManager.h"

namespace quorvane {
namespace {

struct OpenRanks : BenchPlatform {
    LeaderboardSettings settings;
    GameScene game;
    OffscreenTarget target{1080, 1920};
    std::unique_ptr<SceneRenderer> renderer;

    OpenRanks() : BenchPlatform(*DateTime::FromCivil(2025, 2, 1, 10, 0, 0)) {
        settings.secret = std::string(63, 'k');
        settings.suffix = "kzwq";
        settings.url = "https://ranks.example";
        platform.leaderboard = &settings;
        Serializer::Save(DataManager::SAVE_KEY, PlayedRecord());
        game = StartGame();
        if (target.IsReady()) {
            renderer = std::make_unique<SceneRenderer>(target.Renderer());
            renderer->SetRetained(true, target.Surface());
            GamePictures::Register(renderer->Pictures());
        }
        ScreenManager::instance->GoToScreen("leaderboard");
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
    }
    ~OpenRanks() { game = GameScene{}; }

    bool Ready() const { return renderer && renderer->Texts().Ready(); }
    void Frame() {
        http.Poll();
        game.scene->Frame(BENCH_FRAME);
    }
    // Answers the latest request with one listed player and the player's own entry, both named `name`.
    void Answer(const std::string& name) {
        http.Answer(http.requests.size() - 1,
                    nlohmann::json{{"leaderboard", {{{"name", name}, {"earned", "1.2K"}}}},
                                   {"player", {{"name", name}, {"ranking", 1}, {"earned", "1.2K"}}}}
                        .dump());
    }
    // A new request, as the minute's timer sends one.
    void NextRequest() {
        for (int i = 0; i < 60 * 60 && http.InFlight() == 0; ++i) {
            Frame();
        }
    }
};

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void AnswerFrame(benchmark::State& state, const std::string& body) {
    OpenRanks ranks;
    if (!ranks.Ready()) {
        state.SkipWithError("no software renderer or fonts");
        return;
    }
    ranks.renderer->Draw(*ranks.game.scene);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ranks.NextRequest();
        // The changing part in front, so that a row that keeps only its start still changes.
        ranks.Answer(std::to_string(n++) + body);
        state.ResumeTiming();
        ranks.Frame();
        benchmark::DoNotOptimize(ranks.renderer->Draw(*ranks.game.scene));
    }
    state.counters["peakRSS_MB"] = PeakRssMegabytes();
}

void BM_AnswerFramePlainName(benchmark::State& state) {
    AnswerFrame(state, "Ada");
}
BENCHMARK(BM_AnswerFramePlainName)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AnswerFrame15000LineBreaks(benchmark::State& state) {
    AnswerFrame(state, std::string(15000, '\n'));
}
BENCHMARK(BM_AnswerFrame15000LineBreaks)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_AnswerFrame60000Letters(benchmark::State& state) {
    AnswerFrame(state, std::string(60000, 'w'));
}
BENCHMARK(BM_AnswerFrame60000Letters)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace quorvane
