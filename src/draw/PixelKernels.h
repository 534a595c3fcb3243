#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/PixelBlend.h"
#include "engine/InstructionSets.h"

namespace quorvane {

// Where a row of a turned picture's samples fall (PixelTurn): 16.16 fixed point positions from the
// picture's first pixel's centre, moving a step a target pixel, and the picture read.
struct TurnWalk {
    const uint8_t* source = nullptr;
    int pitch = 0;
    int64_t su = 0, sv = 0, stepU = 0, stepV = 0, limitU = 0, limitV = 0;

    bool Inside(int64_t u, int64_t v) const { return u >= 0 && v >= 0 && u < limitU && v < limitV; }
    // The picture's pixel at a sample within it (and its right neighbour), in the row at the sample.
    const uint32_t* At(int64_t u, int64_t v) const {
        return reinterpret_cast<const uint32_t*>(source + static_cast<std::ptrdiff_t>(v >> 16) * pitch) +
               (u >> 16);
    }
    // One sample: the four nearest picture pixels mixed across, then down, each by the position's fraction
    // in 1/256ths; clear where the sample lies outside the picture.
    uint32_t Sample(int64_t u, int64_t v) const {
        if (!Inside(u, v))
            return 0;
        const uint32_t* top = At(u, v);
        const auto* bottom = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(top) + pitch);
        const uint32_t c00 = top[0], c01 = top[1], c10 = bottom[0], c11 = bottom[1];
        // Within a patch of one colour the mix is that colour.
        if (c01 == c00 && c10 == c00 && c11 == c00)
            return c00;
        const uint64_t tu = static_cast<uint64_t>(u >> 8) & 0xFF, tv = static_cast<uint64_t>(v >> 8) & 0xFF;
        return Gather(Mix(Mix(Spread(c00), Spread(c01), tu), Mix(Spread(c10), Spread(c11), tu), tv));
    }

  private:
    // A pixel's four channels spread to 16-bit lanes, so that one multiply weighs all four.
    static uint64_t Spread(uint32_t p) {
        return (p & 0xFF00FFu) | (static_cast<uint64_t>(p & 0xFF00FF00u) << 24);
    }
    static uint32_t Gather(uint64_t lanes) {
        return static_cast<uint32_t>(lanes & 0xFF00FFu) | (static_cast<uint32_t>(lanes >> 24) & 0xFF00FF00u);
    }
    // a and b (spread) mixed by t / 256 in each of the four channels, each cut; no lane carries into the
    // next (255 * 256 fits in 16 bits).
    static uint64_t Mix(uint64_t a, uint64_t b, uint64_t t) {
        return ((a * (256 - t) + b * t) >> 8) & 0x00FF00FF00FF00FFull;
    }
};

// A colour's share of a blended fill with `alpha` (0..255), worked out once a row: Over lays it on a
// pixel with the sums of SDL's blended fill (PixelBlend::FillRow).
struct FillShare {
    uint32_t r = 0, g = 0, b = 0, alpha = 0, keep = 255;

    FillShare(uint8_t red, uint8_t green, uint8_t blue, uint8_t a)
        : r(Div255(uint32_t{red} * a)),
          g(Div255(uint32_t{green} * a)),
          b(Div255(uint32_t{blue} * a)),
          alpha(a),
          keep(255u - a) {}
    uint32_t Over(uint32_t there) const {
        const uint32_t outR = r + Div255(keep * ((there >> 16) & 0xFF));
        const uint32_t outG = g + Div255(keep * ((there >> 8) & 0xFF));
        const uint32_t outB = b + Div255(keep * (there & 0xFF));
        const uint32_t outA = alpha + Div255(keep * (there >> 24));
        return (outA << 24) | (outR << 16) | (outG << 8) | outB;
    }

  private:
    static uint32_t Div255(uint32_t x) { return PixelBlend::Div255(x); }
};

// The hand-blending's row kernels for one instruction set, each set in a file of its own
// (PixelKernelsPlain.cpp, PixelKernelsSse2.cpp, PixelKernelsAvx2.cpp). PixelBlend and PixelTurn call the
// chosen ones once a row: for each kernel, that of the best set this processor runs that has one. Every
// set gives the plain set's pixels to the bit. This layer is measured and tested as it is: it takes no
// further optimisation.
struct PixelKernels {
    InstructionSet set = InstructionSet::Plain;
    // PixelBlend::Row. Null where the set has none of its own (so for each kernel below).
    void (*blendRow)(const uint32_t* source, uint32_t* there, int count, uint32_t alpha) = nullptr;
    // PixelBlend::FillRow.
    void (*fillRow)(uint32_t* there, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) = nullptr;
    // The samples of `count` target pixels along a row into `out`, each TurnWalk::Sample.
    void (*sampleRow)(const TurnWalk& walk, int count, uint32_t* out) = nullptr;

    // Every set this build has and this processor runs, plainest first.
    static const std::vector<PixelKernels>& Runnable();
    // For each kernel, that of the last set in Runnable() that has one.
    static const PixelKernels& Chosen();

    // The sets, each only where the build has it.
    static const PixelKernels& Plain();
#ifdef QUORVANE_X86_SSE2
    static const PixelKernels& Sse2();
#endif
#ifdef QUORVANE_X86_AVX2
    static const PixelKernels& Avx2();
#endif
};

}  // namespace quorvane
