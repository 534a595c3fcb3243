// The hand-blending's kernels four pixels at a time with SSE2, where the build targets it (every x86-64
// build does); the same pixels as the plain ones.

#include "draw/PixelKernels.h"

#ifdef QUORVANE_X86_SSE2

#include <emmintrin.h>

namespace quorvane {

namespace {

#ifndef __wasm_simd128__
// x / 255, cut, in each 16-bit lane (x up to 65535).
inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
#else
// x / 255, cut, in each 16-bit lane, for x up to 255 * 255 (every product the kernels divide): wasm SIMD
// has no high half of a 16-bit product (emscripten makes one of two widening products and a shuffle),
// and (x + 1 + x / 256) / 256 is the same quotient there in three cheap steps.
inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// Over, for two pixels widened to 16-bit lanes (blue, green, red, alpha each).
inline __m128i OverTwo(__m128i s, __m128i d, __m128i alpha) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    __m128i sa =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    sa = Div255x8(_mm_mullo_epi16(sa, alpha));
    // The source's colours times its alpha, and its alpha itself (times 255, over 255); then what is there
    // times the rest.
    const __m128i src = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, sa));
    const __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLanes, sa), _mm_and_si128(alphaLanes, full));
    const __m128i kept = Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(full, sa)));
    return _mm_add_epi16(Div255x8(_mm_mullo_epi16(src, by)), kept);
}

void BlendRow(const uint32_t* source, uint32_t* there, int count, uint32_t alpha) {
    // Four at a time; four opaque ones are copied and four clear ones skipped, as most of a picture is.
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i by = _mm_set1_epi16(static_cast<short>(alpha));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i a = _mm_and_si128(s, opaque);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF)
            continue;
        auto* out = reinterpret_cast<__m128i*>(there + i);
        if (alpha == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(a, opaque)) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        const __m128i low = OverTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), by);
        const __m128i high = OverTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), by);
        _mm_storeu_si128(out, _mm_packus_epi16(low, high));
    }
    for (; i < count; ++i)
        there[i] = PixelBlend::Over(source[i], there[i], alpha);
}

void FillRow(uint32_t* there, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
    const FillShare share(r, g, b, alpha);
    const __m128i zero = _mm_setzero_si128();
    const __m128i by = _mm_set1_epi16(static_cast<short>(share.keep));
    // Blue, green, red and alpha of two pixels.
    const __m128i add = _mm_set_epi16(static_cast<short>(share.alpha), static_cast<short>(share.r),
                                      static_cast<short>(share.g), static_cast<short>(share.b),
                                      static_cast<short>(share.alpha), static_cast<short>(share.r),
                                      static_cast<short>(share.g), static_cast<short>(share.b));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* out = reinterpret_cast<__m128i*>(there + i);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i low = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), by)), add);
        const __m128i high = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), by)), add);
        _mm_storeu_si128(out, _mm_packus_epi16(low, high));
    }
    for (; i < count; ++i)
        there[i] = share.Over(there[i]);
}

void SampleRow(const TurnWalk& walk, int count, uint32_t* out) {
    int64_t su = walk.su, sv = walk.sv;
    int x = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i fraction = _mm_set1_epi32(0xFF << 7);
    // a (256 - t) + b t, over 256, cut, is a + (b - a) t / 256 rounded down, a being whole. With the
    // difference doubled and the fraction taken 128 times both stay within a 16-bit lane's signed reach, and
    // the high half of their product is just that quotient.
    auto mix = [](__m128i a, __m128i b, __m128i by128) {
        const __m128i apart = _mm_sub_epi16(b, a);
        return _mm_add_epi16(a, _mm_mulhi_epi16(_mm_add_epi16(apart, apart), by128));
    };
    // Two samples within the picture mixed in 16-bit lanes, with their fractions (times 128) across and
    // down, the first sample's in the four low lanes, the second's in the four high ones.
    auto two = [&](int64_t u0, int64_t v0, int64_t u1, int64_t v1, __m128i byU, __m128i byV) {
        const uint8_t* top0 = reinterpret_cast<const uint8_t*>(walk.At(u0, v0));
        const uint8_t* top1 = reinterpret_cast<const uint8_t*>(walk.At(u1, v1));
        // Left pixels of both in the low half, right ones in the high half.
        const __m128i tops = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top0)),
                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top1)));
        const __m128i bottoms =
            _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top0 + walk.pitch)),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top1 + walk.pitch)));
        const __m128i upper = mix(_mm_unpacklo_epi8(tops, zero), _mm_unpackhi_epi8(tops, zero), byU);
        const __m128i lower = mix(_mm_unpacklo_epi8(bottoms, zero), _mm_unpackhi_epi8(bottoms, zero), byU);
        return mix(upper, lower, byV);
    };
    const int64_t du = walk.stepU, dv = walk.stepV;
    // The four positions of a step in 32-bit lanes, moved along with the step. They wrap where a position
    // passes 32 bits, but only steps within the picture (well within 32 bits) use them.
    auto four = [](int64_t start, int64_t step) {
        return _mm_setr_epi32(static_cast<int32_t>(start), static_cast<int32_t>(start + step),
                              static_cast<int32_t>(start + 2 * step), static_cast<int32_t>(start + 3 * step));
    };
    __m128i us = four(su, du), vs = four(sv, dv);
    const __m128i stepUs = _mm_set1_epi32(static_cast<int32_t>(4 * du));
    const __m128i stepVs = _mm_set1_epi32(static_cast<int32_t>(4 * dv));
    for (; x + 4 <= count;
         x += 4, su += 4 * du, sv += 4 * dv, us = _mm_add_epi32(us, stepUs), vs = _mm_add_epi32(vs, stepVs)) {
        // The samples move in a line: with the first and the last of four within the picture, all are.
        if (!walk.Inside(su, sv) || !walk.Inside(su + 3 * du, sv + 3 * dv)) {
            for (int k = 0; k < 4; ++k)
                out[x + k] = walk.Sample(su + k * du, sv + k * dv);
            continue;
        }
        // The four fractions across, then the four down (each 128 times its 1/256ths), then each spread to
        // the four lanes of a pixel.
        const __m128i fractions = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(us, 1), fraction),
                                                  _mm_and_si128(_mm_srli_epi32(vs, 1), fraction));
        const __m128i across = _mm_unpacklo_epi16(fractions, fractions);
        const __m128i down = _mm_unpackhi_epi16(fractions, fractions);
        const __m128i first =
            two(su, sv, su + du, sv + dv, _mm_unpacklo_epi32(across, across), _mm_unpacklo_epi32(down, down));
        const __m128i second = two(su + 2 * du, sv + 2 * dv, su + 3 * du, sv + 3 * dv,
                                   _mm_unpackhi_epi32(across, across), _mm_unpackhi_epi32(down, down));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(first, second));
    }
    for (; x < count; ++x, su += walk.stepU, sv += walk.stepV)
        out[x] = walk.Sample(su, sv);
}

}  // namespace

const PixelKernels& PixelKernels::Sse2() {
    static const PixelKernels sse2{InstructionSet::Sse2, &BlendRow, &FillRow, &SampleRow};
    return sse2;
}

}  // namespace quorvane

#endif
