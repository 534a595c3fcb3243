// Saving and loading a mid-game record the way the game does: the stream plus Base64, and back.
// scripts/bench-save runs this beside Mono's BinaryFormatter on the very same record
// (bench/data/midgame-record.json, or the file named by QUORVANE_BENCH_RECORD).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "state/DataJson.h"
#include "state/Serializer.h"

namespace quorvane {
namespace {

const Data& Record() {
    static const Data record = [] {
        const char* chosen = std::getenv("QUORVANE_BENCH_RECORD");
        std::filesystem::path path =
            chosen && *chosen ? std::filesystem::path(chosen)
                              : std::filesystem::path(__FILE__).parent_path() / "data/midgame-record.json";
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto read = DataJson::FromJson(text);
        if (!read.ok) {
            std::fprintf(stderr, "cannot use the record %s: %s\n", path.c_str(),
                         text.empty() ? "cannot read it" : read.error.c_str());
            std::exit(1);
        }
        return read.data;
    }();
    return record;
}

void BM_SaveRecord(benchmark::State& state) {
    const Data& record = Record();
    for (auto _ : state) {
        std::string stored = Serializer::Encode(record);
        benchmark::DoNotOptimize(stored);
    }
}
BENCHMARK(BM_SaveRecord);

void BM_LoadRecord(benchmark::State& state) {
    const std::string stored = Serializer::Encode(Record());
    for (auto _ : state) {
        auto read = Serializer::Decode(stored);
        if (!read.ok) {
            state.SkipWithError(read.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_LoadRecord);

}  // namespace
}  // namespace quorvane
