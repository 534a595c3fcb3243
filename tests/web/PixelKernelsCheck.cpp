// The drawing kernels of the browser's SIMD module (the SSE2 kernels through emscripten's SSE2 headers on
// wasm SIMD), run under node against the plain ones: the same pixels to the bit. Prints "all checks held".

#include <cstdio>
#include <string>

#include "draw/PixelKernelCases.h"

int main() {
    using namespace quorvane;
    using kernelcases::Kernel;
    int failed = 0;
    auto fail = [&failed](const std::string& what) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failed;
    };
#ifdef QUORVANE_X86_SSE2
    if (PixelKernels::Chosen().blendRow != PixelKernels::Sse2().blendRow)
        fail("the SIMD module draws with other kernels than its SSE2 ones");
    const PixelKernels& set = PixelKernels::Sse2();
    const char* const names[] = {"BlendRow", "FillRow", "SampleRow"};
    for (Kernel kernel : {Kernel::BlendRow, Kernel::FillRow, Kernel::SampleRow}) {
        const std::string difference = kernelcases::FirstDifference(set, kernel);
        if (!difference.empty())
            fail(std::string(names[static_cast<int>(kernel)]) + " differs from the plain one at " + difference);
    }
#else
    fail("built without wasm SIMD: no kernels but the plain ones to check");
#endif
    if (failed == 0)
        std::printf("all checks held\n");
    return failed == 0 ? 0 : 1;
}
