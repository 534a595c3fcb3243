// The hand-blending's row of pixels laid on eight at a time with AVX2, run only where the processor has
// it; the same pixels as the plain kernel. AVX2 has no filling or sampling of its own: those are SSE2's.

#include "draw/PixelKernels.h"

#ifdef QUORVANE_X86_AVX2

#include <immintrin.h>

namespace quorvane {

namespace {

// Compiled for AVX2 function by function, so that nothing else in the build asks for it.
#define QUORVANE_AVX2 __attribute__((target("avx2")))

QUORVANE_AVX2 inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

QUORVANE_AVX2 inline __m256i OverFour(__m256i s, __m256i d, __m256i alpha) {
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i full = _mm256_set1_epi16(255);
    __m256i sa =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    sa = Div255x16(_mm256_mullo_epi16(sa, alpha));
    const __m256i src = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, s), _mm256_and_si256(alphaLanes, sa));
    const __m256i by =
        _mm256_or_si256(_mm256_andnot_si256(alphaLanes, sa), _mm256_and_si256(alphaLanes, full));
    const __m256i kept = Div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, sa)));
    return _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(src, by)), kept);
}

QUORVANE_AVX2 inline __m256i OverEight(__m256i s, __m256i d, __m256i by) {
    const __m256i zero = _mm256_setzero_si256();
    // Unpacking and packing work within each half, so the pixels come back in their order.
    const __m256i low = OverFour(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), by);
    const __m256i high = OverFour(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), by);
    return _mm256_packus_epi16(low, high);
}

// Blends the whole row: groups of eight, then the last few through masked loads and stores (rows are
// often short: a glyph's, a ring's sides).
QUORVANE_AVX2 void RowEights(const uint32_t* source, uint32_t* there, int count, uint32_t alpha) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i by = _mm256_set1_epi16(static_cast<short>(alpha));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i a = _mm256_and_si256(s, opaque);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1)
            continue;
        auto* out = reinterpret_cast<__m256i*>(there + i);
        if (alpha == 255 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, opaque)) == -1) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        _mm256_storeu_si256(out, OverEight(s, _mm256_loadu_si256(out), by));
    }
    if (i == count)
        return;
    // Lanes below what is left take part; the others are neither read nor written.
    const __m256i lanes = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
    auto* at = reinterpret_cast<int*>(there + i);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), mask);
    _mm256_maskstore_epi32(at, mask, OverEight(s, _mm256_maskload_epi32(at, mask), by));
}

}  // namespace

const PixelKernels& PixelKernels::Avx2() {
    static const PixelKernels avx2{InstructionSet::Avx2, &RowEights, nullptr, nullptr};
    return avx2;
}

}  // namespace quorvane

#endif
