// Saving and loading a mid-game record the way the game does: the stream plus Base64, and back.
// scripts/bench-save runs this beside Mono's BinaryFormatter on the very same record: the tests' sample
// mid-game record, or the quorvane-save JSON file named by QUORVANE_BENCH_RECORD. With --print-record the
// program prints that record's saved text (Base64) and exits, so the Mono side can read it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "common/SampleRecords.h"
#include "state/DataJson.h"
#include "state/Serializer.h"

namespace quorvane {
namespace {

const Data& Record() {
    static const Data record = [] {
        const char* chosen = std::getenv("QUORVANE_BENCH_RECORD");
        if (chosen == nullptr || *chosen == '\0') {
            return test::MidGameRecord();
        }
        std::ifstream in(chosen, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto read = DataJson::FromJson(text);
        if (!read.ok) {
            std::fprintf(stderr, "cannot use the record %s: %s\n", chosen,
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

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--print-record") == 0) {
        std::printf("%s\n", quorvane::Serializer::Encode(quorvane::Record()).c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
