// The hand-blending's kernels one pixel at a time: every build has them, and the others must give their
// pixels to the bit.

#include "draw/PixelKernels.h"

namespace quorvane {

namespace {

void BlendRow(const uint32_t* source, uint32_t* there, int count, uint32_t alpha) {
    for (int i = 0; i < count; ++i)
        there[i] = PixelBlend::Over(source[i], there[i], alpha);
}

void FillRow(uint32_t* there, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
    const FillShare share(r, g, b, alpha);
    for (int i = 0; i < count; ++i)
        there[i] = share.Over(there[i]);
}

void SampleRow(const TurnWalk& walk, int count, uint32_t* out) {
    int64_t su = walk.su, sv = walk.sv;
    for (int x = 0; x < count; ++x, su += walk.stepU, sv += walk.stepV)
        out[x] = walk.Sample(su, sv);
}

}  // namespace

const PixelKernels& PixelKernels::Plain() {
    static const PixelKernels plain{InstructionSet::Plain, &BlendRow, &FillRow, &SampleRow};
    return plain;
}

}  // namespace quorvane
