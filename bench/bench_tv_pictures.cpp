// How long the catalogue's pictures take to paint: the game paints each once, when its texture is first made.

#include <benchmark/benchmark.h>

#include "art/Canvas.h"
#include "art/TvPictures.h"
#include "content/TvCatalogue.h"

namespace quorvane {
namespace {

// Every tier, one after the other, as the shop and the board make their textures.
void BM_PaintAllTiers(benchmark::State& state) {
    for (auto _ : state) {
        for (int tier = 0; tier < TvCatalogue::COUNT; ++tier) {
            Canvas canvas(TvPictures::SIZE, TvPictures::SIZE);
            TvPictures::Paint(tier, canvas);
            benchmark::DoNotOptimize(canvas.Pixels());
        }
    }
}
BENCHMARK(BM_PaintAllTiers)->Unit(benchmark::kMillisecond);

// A saved game well on its way shows up to 13 tiers at once, all painted before the first frame: the
// 13 highest, which are the costliest to paint.
void BM_PaintThirteenHighestTiers(benchmark::State& state) {
    for (auto _ : state) {
        for (int tier = TvCatalogue::COUNT - 13; tier < TvCatalogue::COUNT; ++tier) {
            Canvas canvas(TvPictures::SIZE, TvPictures::SIZE);
            TvPictures::Paint(tier, canvas);
            benchmark::DoNotOptimize(canvas.Pixels());
        }
    }
}
BENCHMARK(BM_PaintThirteenHighestTiers)->Unit(benchmark::kMillisecond);

// One tier at a time, to find the costly painters.
void BM_PaintTier(benchmark::State& state) {
    const int tier = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Canvas canvas(TvPictures::SIZE, TvPictures::SIZE);
        TvPictures::Paint(tier, canvas);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(BM_PaintTier)->DenseRange(0, TvCatalogue::COUNT - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
