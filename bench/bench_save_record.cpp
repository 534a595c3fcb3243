// Saving and loading a full mid-game record: Data → stream → Base64 text and back.
#include <benchmark/benchmark.h>

#include "common/SampleRecords.h"
#include "state/Base64.h"
#include "state/DataFormatter.h"

namespace quorvane {
namespace {

void BM_SaveRecord(benchmark::State& state) {
    const DataFormatter formatter;
    const Data data = test::MidGameRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        // Serializing and encoding are timed together, and a new string is built on each pass.
        std::string text = Base64::Encode(formatter.Serialize(data));
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    // Counts the Base64 characters, about four for every three bytes of the stream. Each pass
    // encodes the same record, so the last size stands for all.
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRecord);

void BM_LoadRecord(benchmark::State& state) {
    const DataFormatter formatter;
    // Encoded once before the loop, so that only decoding and reading back are timed.
    const std::string text = Base64::Encode(formatter.Serialize(test::MidGameRecord()));
    for (auto _ : state) {
        auto bytes = Base64::Decode(text);
        DataFormatter::ReadResult read = formatter.Deserialize(*bytes);
        if (!read.ok) {
            // SkipWithError does not leave the loop by itself, hence the break.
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
