// Saving and loading a full mid-game record: Data → stream → Base64 text and back.
#include <benchmark/benchmark.h>

#include "state/Base64.h"
#include "state/DataFormatter.h"

namespace quorvane {
namespace {

Data MidGame() {
    Data d;
    d.coins = 8.25e21;
    d.gems = 1234;
    d.highestTier = 46;
    d.lastOnline = "05/03/2024 17:04:09";
    for (int spot = 0; spot < Data::SPOT_COUNT; ++spot) {
        // every spot taken: a piece, a box or a golden box
        d.tiersOwned[spot] = spot % 3 == 0 ? 20 + spot : Data::EMPTY_SPOT;
        d.specialsOwned[spot] = spot % 3 == 0 && spot % 2 == 0;
        d.boxesOnBoard[spot] = spot % 3 == 1 ? 18 : Data::EMPTY_SPOT;
        d.goldenBoxesOnBoard[spot] = spot % 3 == 2 ? 25 : Data::EMPTY_SPOT;
    }
    std::vector<int32_t> bought(47), got(47), redeemed(47);
    for (int tier = 0; tier < 47; ++tier) {
        bought[tier] = 1000 - tier;
        got[tier] = tier * 7;
        redeemed[tier] = tier % 5;
    }
    d.tiersBought = bought;
    d.tierAmountGotCount = got;
    d.tierTaskRedeemed = redeemed;
    d.pendingGoldenBoxes = 3;
    d.doubleRewardDuration = 1799.25f;
    d.quintupleRewardDuration = 12.5f;
    d.lastDailyRewardRedeemed = "04/03/2024 09:15:00";
    d.dailyRewardStreak = 4;
    d.lastSpinRedeemed = "05/03/2024 16:59:59";
    d.lastPremiumRedeemed = "05/03/2024 08:00:01";
    d.tutorialStage = 9;
    d.spinsToday = 2;
    d.mergedToday = 57;
    d.watchedAdsToday = 6;
    d.earnings = 9.75e22;
    d.username = "Player_482913";
    return d;
}

void BM_SaveRecord(benchmark::State& state) {
    const DataFormatter formatter;
    const Data data = MidGame();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Base64::Encode(formatter.Serialize(data));
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRecord);

void BM_LoadRecord(benchmark::State& state) {
    const DataFormatter formatter;
    const std::string text = Base64::Encode(formatter.Serialize(MidGame()));
    for (auto _ : state) {
        auto bytes = Base64::Decode(text);
        DataFormatter::ReadResult read = formatter.Deserialize(*bytes);
        if (!read.ok) {
            state.SkipWithError(read.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadRecord);

}  // namespace
}  // namespace quorvane
