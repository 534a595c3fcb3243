#include "draw/PixelKernels.h"

namespace quorvane {

namespace {

std::vector<PixelKernels> RunnableSets() {
    std::vector<PixelKernels> sets{PixelKernels::Plain()};
#ifdef QUORVANE_X86_SSE2
    // Compiled only for builds whose every processor runs it (x86-64; the browser's SIMD module, which
    // a browser without wasm SIMD never loads), so it is not asked: in the browser the engine's own
    // InstructionSets is compiled without SIMD, for both modules.
    sets.push_back(PixelKernels::Sse2());
#endif
#ifdef QUORVANE_X86_AVX2
    if (InstructionSets::Runs(InstructionSet::Avx2))
        sets.push_back(PixelKernels::Avx2());
#endif
    return sets;
}

PixelKernels Choose() {
    PixelKernels chosen;
    for (const PixelKernels& set : PixelKernels::Runnable()) {
        chosen.set = set.set;
        if (set.blendRow)
            chosen.blendRow = set.blendRow;
        if (set.fillRow)
            chosen.fillRow = set.fillRow;
        if (set.sampleRow)
            chosen.sampleRow = set.sampleRow;
    }
    return chosen;
}

}  // namespace

const std::vector<PixelKernels>& PixelKernels::Runnable() {
    static const std::vector<PixelKernels> sets = RunnableSets();
    return sets;
}

const PixelKernels& PixelKernels::Chosen() {
    static const PixelKernels chosen = Choose();
    return chosen;
}

}  // namespace quorvane
