/*
 * Turns bytes into Base64 text and back, accepting only the one canonical spelling of each byte
 * sequence. Decode splits the text into its unpadded quads and at most one padded quad. On x86
 * processors with AVX2 the vector loop takes the bulk of the unpadded quads, the scalar loop
 * finishes them, and the padded quad is handled last. All scalar paths look characters up in one
 * table built at compile time from the alphabet.
 */
#include "state/Base64.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Only the one function marked with the avx2 target uses these instructions, so the rest of the
// file still runs on processors without them.
#define QUORVANE_BASE64_AVX2 1
#endif

namespace quorvane {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t INVALID = -1;

// Inverts ALPHABET: 'A' gives 0 and '/' gives 63. Every other byte stays INVALID, '=' included, so
// padding anywhere but at the end of the text is refused.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) {
        entry = INVALID;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
    }
    return table;
}
constexpr std::array<int8_t, 256> DECODE = MakeDecodeTable();

// Decodes whole quads of text into bytes; false at the first character outside the alphabet.
bool DecodeQuads(const char* text, size_t length, uint8_t* out) {
    // The length must be a multiple of 4, because each round reads four characters without a
    // further check.
    for (size_t i = 0; i < length; i += 4) {
        int8_t a = DECODE[static_cast<uint8_t>(text[i])];
        int8_t b = DECODE[static_cast<uint8_t>(text[i + 1])];
        int8_t c = DECODE[static_cast<uint8_t>(text[i + 2])];
        int8_t d = DECODE[static_cast<uint8_t>(text[i + 3])];
        // INVALID has its sign bit set and the values 0 to 63 do not, so one test of the combined
        // bits covers all four characters.
        if ((a | b | c | d) < 0) {
            return false;
        }
        // "TWFu" has the values 19, 22, 5 and 46, which join to 0x4D616E, the bytes of "Man".
        uint32_t group = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
                         static_cast<uint32_t>(c) << 6 | static_cast<uint32_t>(d);
        *out++ = static_cast<uint8_t>(group >> 16);
        *out++ = static_cast<uint8_t>(group >> 8);
        *out++ = static_cast<uint8_t>(group);
    }
    return true;
}

#ifdef QUORVANE_BASE64_AVX2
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
    // 44 characters stand for 33 output bytes, enough for the 32 that are stored; 40 would stand
    // for only 30. The last 8 bytes of each store are filler that later output overwrites.
    while (length - done >= 44) {
        __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + done));
        // The shift works on 32-bit units, so bits of the neighbouring byte slip in. The mask
        // clears bit 7, which would make the shuffle return zero; the stray bit 5 it lets through
        // is ignored by the shuffle.
        __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(chars, 4), mask2F);
        __m256i lowNibbles = _mm256_and_si256(chars, mask2F);
        __m256i high = _mm256_shuffle_epi8(lutHigh, highNibbles);
        __m256i low = _mm256_shuffle_epi8(lutLow, lowNibbles);
        if (!_mm256_testz_si256(low, high)) {
            valid = false;
            return done;
        }
        // '/' shares its high nibble with '+' but needs another offset. The comparison yields -1
        // for it, which moves the lookup one entry down: 47 + 16 = 63, while '+' gives 43 + 19 =
        // 62.
        __m256i isSlash = _mm256_cmpeq_epi8(chars, mask2F);
        __m256i roll = _mm256_shuffle_epi8(lutRoll, _mm256_add_epi8(isSlash, highNibbles));
        __m256i values = _mm256_add_epi8(chars, roll);
        // Joins neighbours in two steps: first a * 64 + b into 12 bits, then pair * 4096 + pair
        // into 24 bits.
        __m256i pairs = _mm256_maddubs_epi16(values, mergePairs);
        __m256i quads = _mm256_madd_epi16(pairs, mergeQuads);
        // The byte shuffle puts each group's three bytes in output order but cannot cross the
        // 128-bit halves; the permutation then closes the gap between them.
        __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(quads, pack), gather);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done / 4 * 3), bytes);
        done += 32;
    }
    return done;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.resize((bytes.size() + 2) / 3 * 4);
    char* p = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t group =
            static_cast<uint32_t>(bytes[i]) << 16 | static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2];
        *p++ = ALPHABET[group >> 18];
        *p++ = ALPHABET[(group >> 12) & 0x3F];
        *p++ = ALPHABET[(group >> 6) & 0x3F];
        *p++ = ALPHABET[group & 0x3F];
    }
    size_t rest = bytes.size() - i;
    // One left-over byte gives two characters and "==", two give three and "=". The single byte
    // 0x4D becomes "TQ==". The unused low bits are zero, as Decode demands.
    if (rest > 0) {
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (rest == 2) {
            group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        }
        *p++ = ALPHABET[group >> 18];
        *p++ = ALPHABET[(group >> 12) & 0x3F];
        *p++ = rest == 2 ? ALPHABET[(group >> 6) & 0x3F] : '=';
        *p++ = '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const size_t full = text.size() - (padding ? 4 : 0);  // quads without padding
    // The exact size is known beforehand: "TWE=" has no full quad and gives 2 bytes, "TQ==" gives
    // 1.
    std::vector<uint8_t> out(full / 4 * 3 + (padding ? 3 - padding : 0));
    uint8_t* p = out.data();
    size_t done = 0;
#ifdef QUORVANE_BASE64_AVX2
    if (HasAvx2()) {
        bool valid;
        done = DecodeBlocksAvx2(text.data(), full, p, valid);
        if (!valid) {
            return std::nullopt;
        }
    }
#endif
    // done is a multiple of 32, so the scalar loop resumes on a quad boundary and at the matching
    // output byte.
    if (!DecodeQuads(text.data() + done, full - done, p + done / 4 * 3)) {
        return std::nullopt;
    }
    p += full / 4 * 3;
    if (padding) {
        size_t i = full;
        int8_t a = DECODE[static_cast<uint8_t>(text[i])];
        int8_t b = DECODE[static_cast<uint8_t>(text[i + 1])];
        int8_t c = padding == 1 ? DECODE[static_cast<uint8_t>(text[i + 2])] : 0;
        if ((a | b | c) < 0) {
            return std::nullopt;
        }
        // Canonical form: the bits below the last whole byte are zero.
        if ((padding == 2 && (b & 0x0F) != 0) || (padding == 1 && (c & 0x03) != 0)) {
            // "TR==" ends here: R is 17, whose low four bits are not zero, though its whole byte
            // would equal that of "TQ==".
            return std::nullopt;
        }
        uint32_t group =
            static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 | static_cast<uint32_t>(c) << 6;
        *p++ = static_cast<uint8_t>(group >> 16);
        if (padding == 1) {
            *p = static_cast<uint8_t>(group >> 8);
        }
    }
    return out;
}

}  // namespace quorvane
