#include <benchmark/benchmark.h>

#include <string_view>

#include "board/BoardManager.h"
#include "earnings/EarningsManager.h"
#include "platform/Log.h"
#include "platform/fake/FakePlatform.h"
#include "state/DataManager.h"

namespace quorvane {
namespace {

// A log that drops its lines, so that a long run does not grow.
class NullLog : public Log {
  public:
    void Info(std::string_view) override {}
    void Warning(std::string_view) override {}
};

// The largest computation of the game: every spot full (some pieces special), boosts running.
class FullBoard {
  public:
    FullBoard() {
        platform.platform.log = &log;
        DataManager::instance = &dataManager;
        board.tiersOnBoard = &dataManager.data.tiersOwned;
        board.specialsOnBoard = &dataManager.data.specialsOwned;
        BoardManager::instance = &board;
        for (int spot = 0; spot < 12; ++spot) {
            dataManager.data.tiersOwned[static_cast<size_t>(spot)] = spot * 2;
            dataManager.data.specialsOwned[static_cast<size_t>(spot)] = spot % 4 == 0;
        }
    }
    ~FullBoard() {
        BoardManager::instance = nullptr;
        DataManager::instance = nullptr;
    }
    void SetBoosts() {
        dataManager.data.doubleRewardDuration = 1800;
        dataManager.data.quintupleRewardDuration = 900;
    }

    FakePlatform platform;
    NullLog log;
    DataManager dataManager;
    BoardManager board;
    EarningsManager earnings;
};

// A full three-hour absence: 3601 steps of the board income.
void BM_GetAmountEarnedThreeHoursFullBoard(benchmark::State& state) {
    FullBoard f;
    for (auto _ : state) {
        // The walk uses the boosts up; each run starts with them again.
        f.SetBoosts();
        benchmark::DoNotOptimize(f.earnings.GetAmountEarned(3 * 3600.0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetAmountEarnedThreeHoursFullBoard)->Unit(benchmark::kMicrosecond);

// An absence far beyond the cap costs the same as three hours.
void BM_GetAmountEarnedFiveDaysFullBoard(benchmark::State& state) {
    FullBoard f;
    for (auto _ : state) {
        f.SetBoosts();
        benchmark::DoNotOptimize(f.earnings.GetAmountEarned(5 * 24 * 3600.0));
    }
}
BENCHMARK(BM_GetAmountEarnedFiveDaysFullBoard)->Unit(benchmark::kMicrosecond);

// The reminders' estimate: 2701 steps.
void BM_GetAmountEarnedMaxFullBoard(benchmark::State& state) {
    FullBoard f;
    f.SetBoosts();
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.earnings.GetAmountEarnedMax());
    }
}
BENCHMARK(BM_GetAmountEarnedMaxFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvane
