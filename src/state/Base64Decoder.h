#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/InstructionSets.h"

namespace quorvane {

namespace base64 {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t INVALID = -1;

constexpr std::array<int8_t, 256> MakeValues() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = INVALID;
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
    return table;
}
// The value of each character of the alphabet; INVALID for every other byte.
constexpr std::array<int8_t, 256> VALUES = MakeValues();

}  // namespace base64

// The decoding of whole quads of Base64 text, written once for each instruction set in a file of its own
// (Base64DecoderPlain.cpp, Base64DecoderAvx2.cpp); Base64::Decode calls the one chosen for this processor,
// once a text. Every one gives the plain one's bytes and verdict.
struct Base64Decoder {
    InstructionSet set = InstructionSet::Plain;
    // Decodes `length` characters (whole quads, no padding) into length / 4 * 3 bytes at `out`; false when
    // one is outside the alphabet (`out` then holds anything).
    bool (*decodeQuads)(const char* text, size_t length, uint8_t* out) = nullptr;

    // Every decoder this build has and this processor runs, plainest first.
    static const std::vector<Base64Decoder>& Runnable();
    // The last of Runnable().
    static const Base64Decoder& Chosen();

    // The decoders, each only where the build has it.
    static const Base64Decoder& Plain();
#ifdef QUORVANE_X86_AVX2
    static const Base64Decoder& Avx2();
#endif
};

}  // namespace quorvane
