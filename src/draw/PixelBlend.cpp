#include "draw/PixelBlend.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUORVANE_BLEND_AVX2 1
#endif

namespace quorvane {

namespace {

#ifdef __SSE2__
// x / 255, cut, in each 16-bit lane (x up to 65535).
inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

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
#endif

#ifdef QUORVANE_BLEND_AVX2
// The same sums eight at a time, on processors that have AVX2 (asked once, at the first row).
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

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

void PixelBlend::Row(const uint32_t* source, uint32_t* there, int count, uint32_t alpha) {
    int i = 0;
#ifdef QUORVANE_BLEND_AVX2
    if (HasAvx2()) {
        RowEights(source, there, count, alpha);
        return;
    }
#endif
#ifdef __SSE2__
    // Four at a time; four opaque ones are copied and four clear ones skipped, as most of a picture is.
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i by = _mm_set1_epi16(static_cast<short>(alpha));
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
#endif
    for (; i < count; ++i)
        there[i] = Over(source[i], there[i], alpha);
}

void PixelBlend::FillRow(uint32_t* there, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
    const uint32_t keep = 255u - alpha;
    const uint32_t addR = Div255(uint32_t{r} * alpha), addG = Div255(uint32_t{g} * alpha),
                   addB = Div255(uint32_t{b} * alpha);
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i by = _mm_set1_epi16(static_cast<short>(keep));
    // Blue, green, red and alpha of two pixels.
    const __m128i add =
        _mm_set_epi16(static_cast<short>(alpha), static_cast<short>(addR), static_cast<short>(addG),
                      static_cast<short>(addB), static_cast<short>(alpha), static_cast<short>(addR),
                      static_cast<short>(addG), static_cast<short>(addB));
    for (; i + 4 <= count; i += 4) {
        auto* out = reinterpret_cast<__m128i*>(there + i);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i low = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), by)), add);
        const __m128i high = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), by)), add);
        _mm_storeu_si128(out, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t d = there[i];
        const uint32_t outR = addR + Div255(keep * ((d >> 16) & 0xFF));
        const uint32_t outG = addG + Div255(keep * ((d >> 8) & 0xFF));
        const uint32_t outB = addB + Div255(keep * (d & 0xFF));
        const uint32_t outA = alpha + Div255(keep * (d >> 24));
        there[i] = (outA << 24) | (outR << 16) | (outG << 8) | outB;
    }
}

}  // namespace quorvane
