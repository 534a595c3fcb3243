/*
 * Decides which kernels may run: Plain always, Sse2 by what the build targets, Avx2 by build and
 * processor together.
 */
#include "engine/InstructionSets.h"

namespace quorvane {

namespace {

#ifdef QUORVANE_X86_AVX2
bool ProcessorHasAvx2() {
    // Asked before any constructor may have run (a table of tests is built at start-up).
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace

bool InstructionSets::Runs(InstructionSet set) {
    switch (set) {
        case InstructionSet::Plain:
            return true;
        case InstructionSet::Sse2:
#ifdef QUORVANE_X86_SSE2
            // No processor check is needed, as the whole build already assumes SSE2.
            return true;
#else
            return false;
#endif
        case InstructionSet::Avx2: {
#ifdef QUORVANE_X86_AVX2
            // The static local is initialised on the first call and reused afterwards.
            static const bool has = ProcessorHasAvx2();
            return has;
#else
            return false;
#endif
        }
    }
    // Reached only by a value outside the enumerators.
    return false;
}

const char* InstructionSets::Name(InstructionSet set) {
    switch (set) {
        case InstructionSet::Plain:
            return "Plain";
        case InstructionSet::Sse2:
            return "Sse2";
        case InstructionSet::Avx2:
            return "Avx2";
    }
    return "?";
}

}  // namespace quorvane
