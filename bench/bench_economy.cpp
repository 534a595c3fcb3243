/*
 * Times the formatting of amounts, over a mixed list and at two fixed sizes, and the income rate
 * of a full board. The formatting runs each keep a FakePlatform alive. The income run installs its
 * own DataManager and BoardManager as the shared instances and clears both at its end.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "board/BoardManager.h"
#include "economy/Utils.h"
#include "platform/fake/FakePlatform.h"
#include "state/DataManager.h"

namespace quorvane {
namespace {

void BM_FormatedNumber(benchmark::State& state) {
    FakePlatform platform;
    // From plain whole numbers through every suffix to beyond the last one.
    std::vector<double> amounts;
    // A factor below ten lands at least once in every power of ten: 0.75, 5.475, about 40, about
    // 292.
    for (double v = 0.75; v < 1e96; v *= 7.3) {
        amounts.push_back(v);
    }
    amounts.push_back(-20000);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utils::FormatedNumber(amounts[i]));
        // Wraps to the first amount after the last, so the time is an average over the mix.
        i = i + 1 == amounts.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatedNumber);

void BM_FormatedNumberSmall(benchmark::State& state) {
    FakePlatform platform;
    double v = 1234;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utils::FormatedNumber(v));
    }
}
BENCHMARK(BM_FormatedNumberSmall);

void BM_FormatedNumberLarge(benchmark::State& state) {
    FakePlatform platform;
    double v = 4.2e40;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utils::FormatedNumber(v));
    }
}
BENCHMARK(BM_FormatedNumberLarge);

void BM_CoinsPerSecondWithMultiplierFullBoard(benchmark::State& state) {
    DataManager dataManager;
    DataManager::instance = &dataManager;
    dataManager.data = Data{};
    dataManager.data.doubleRewardDuration = 120;
    BoardManager board;
    // The board points into the record, so the tiers written below reach it without another call,
    // and the record must outlive it.
    board.tiersOnBoard = &dataManager.data.tiersOwned;
    board.specialsOnBoard = &dataManager.data.specialsOwned;
    BoardManager::instance = &board;
    for (int spot = 0; spot < 12; ++spot) {
        // Tiers run 0, 3, 6 up to 33; spots 0, 4 and 8 are special.
        dataManager.data.tiersOwned[static_cast<size_t>(spot)] = spot * 3;
        dataManager.data.specialsOwned[static_cast<size_t>(spot)] = spot % 4 == 0;
    }
    for (auto _ : state) {
        // Both durations are fetched inside the loop, so their lookup is timed too.
        benchmark::DoNotOptimize(BoardManager::GetCoinsPerSecondWithMultiplier(
            DataManager::GetDoubleDuration(), DataManager::GetQuintupleDuration()));
    }
    // Cleared before the locals are destroyed, or the instances would dangle into the next
    // benchmark.
    BoardManager::instance = nullptr;
    DataManager::instance = nullptr;
}
BENCHMARK(BM_CoinsPerSecondWithMultiplierFullBoard);

}  // namespace
}  // namespace quorvane
