// Base64 decoded 32 characters at a time with AVX2, run only where the processor has it; the last
// characters go a quad at a time, as the plain decoder takes them.

#include "state/Base64Decoder.h"

#ifdef QUORVANE_X86_AVX2

#include <immintrin.h>

namespace quorvane {

namespace {

// 32 characters at a time into 24 bytes. Each character is classified by its two nibbles: the lookups
// leave a common bit for every byte outside the alphabet, and give the offset from ASCII to its value
// for every byte inside; the values are then packed 4 x 6 bits into 3 bytes. Consumes text while at
// least 44 characters are left, so that each 32-byte store stays inside the output; returns how many.
__attribute__((target("avx2"))) size_t DecodeBlocksAvx2(const char* text, size_t length, uint8_t* out,
                                                        bool& valid) {
    const __m256i lutLow = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13,
                                            0x1A, 0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11,
                                            0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i lutHigh = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10,
                                             0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08,
                                             0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i lutRoll = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16,
                                             19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i mask2F = _mm256_set1_epi8(0x2F);
    const __m256i mergePairs = _mm256_set1_epi32(0x01400140);
    const __m256i mergeQuads = _mm256_set1_epi32(0x00011000);
    const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6,
                                          5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i gather = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, -1, -1);
    size_t done = 0;
    valid = true;
    while (length - done >= 44) {
        __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + done));
        __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(chars, 4), mask2F);
        __m256i lowNibbles = _mm256_and_si256(chars, mask2F);
        __m256i high = _mm256_shuffle_epi8(lutHigh, highNibbles);
        __m256i low = _mm256_shuffle_epi8(lutLow, lowNibbles);
        if (!_mm256_testz_si256(low, high)) {
            valid = false;
            return done;
        }
        __m256i isSlash = _mm256_cmpeq_epi8(chars, mask2F);
        __m256i roll = _mm256_shuffle_epi8(lutRoll, _mm256_add_epi8(isSlash, highNibbles));
        __m256i values = _mm256_add_epi8(chars, roll);
        __m256i pairs = _mm256_maddubs_epi16(values, mergePairs);
        __m256i quads = _mm256_madd_epi16(pairs, mergeQuads);
        __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(quads, pack), gather);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done / 4 * 3), bytes);
        done += 32;
    }
    return done;
}

bool DecodeQuads(const char* text, size_t length, uint8_t* out) {
    bool valid = true;
    const size_t done = DecodeBlocksAvx2(text, length, out, valid);
    return valid && Base64Decoder::Plain().decodeQuads(text + done, length - done, out + done / 4 * 3);
}

}  // namespace

const Base64Decoder& Base64Decoder::Avx2() {
    static const Base64Decoder avx2{InstructionSet::Avx2, &DecodeQuads};
    return avx2;
}

}  // namespace quorvane

#endif
