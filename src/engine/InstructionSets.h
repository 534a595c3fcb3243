#pragma once

// The processor's vector instruction sets that hand-written kernels may use. A kernel for a set is
// compiled only where the build targets x86 with GCC or Clang, or wasm SIMD through emscripten's SSE2
// headers (the macros below); elsewhere, as in the browser's plain wasm build, only the plain kernels exist
// and no intrinsic header is included.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#if defined(__SSE2__)
// SSE2 kernels, compiled where the build targets SSE2 (every x86-64 build does).
#define QUORVANE_X86_SSE2 1
#endif
// AVX2 kernels, each function compiled for AVX2 by an attribute of its own and run only where the
// processor has it.
#define QUORVANE_X86_AVX2 1
#endif
#if defined(__wasm_simd128__) && defined(__SSE2__)
// The browser's SIMD build: emscripten translates the SSE2 kernels to wasm SIMD, and its module loads
// only in a browser that runs wasm SIMD.
#define QUORVANE_X86_SSE2 1
#endif

namespace quorvane {

// Plainest first: a later set's kernels are preferred where the processor runs them.
enum class InstructionSet { Plain, Sse2, Avx2 };

// What this build and this processor offer the kernels.
class InstructionSets {
  public:
    // Whether this build has kernels for `set` and this processor runs them (the processor is asked once).
    static bool Runs(InstructionSet set);
    // The set's name as the kernel files and the tests write it: "Plain", "Sse2", "Avx2".
    static const char* Name(InstructionSet set);
};

}  // namespace quorvane
