/*
 * Times the synthesis of the game's sounds: all clips in one call, then the music and the effects
 * apart, which shows where the time goes.
 */
#include <benchmark/benchmark.h>

#include "platform/desktop/SoundSynth.h"

namespace quorvane {
namespace {

// Everything the game makes at start-up: six effects and the music. Must stay well under 50 ms.
void BM_AllClips(benchmark::State& state) {
    for (auto _ : state) {
        // The clips are freed at the end of each pass, so the time includes releasing their
        // memory.
        auto clips = SoundSynth::AllClips();
        benchmark::DoNotOptimize(clips);
    }
    // The label is fixed text, not measured from the clips.
    state.SetLabel("six effects + 12 s of music");
}
BENCHMARK(BM_AllClips)->Unit(benchmark::kMillisecond);

void BM_Music(benchmark::State& state) {
    for (auto _ : state) {
        Pcm music = SoundSynth::Music();
        benchmark::DoNotOptimize(music);
    }
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

void BM_Effects(benchmark::State& state) {
    // One pass makes all six effects, so the reported time is for the set, not for one sound.
    for (auto _ : state) {
        benchmark::DoNotOptimize(SoundSynth::BuySound());
        benchmark::DoNotOptimize(SoundSynth::ClickSound());
        benchmark::DoNotOptimize(SoundSynth::CoinCollect());
        benchmark::DoNotOptimize(SoundSynth::MergeSound());
        benchmark::DoNotOptimize(SoundSynth::BoxOpen());
        benchmark::DoNotOptimize(SoundSynth::BoxDrop());
    }
}
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
