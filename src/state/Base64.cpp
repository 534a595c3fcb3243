#include "state/Base64.h"

#include <array>

namespace quorvane {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t INVALID = -1;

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

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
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
    std::vector<uint8_t> out(full / 4 * 3 + (padding ? 3 - padding : 0));
    uint8_t* p = out.data();
    for (size_t i = 0; i < full; i += 4) {
        int8_t a = DECODE[static_cast<uint8_t>(text[i])];
        int8_t b = DECODE[static_cast<uint8_t>(text[i + 1])];
        int8_t c = DECODE[static_cast<uint8_t>(text[i + 2])];
        int8_t d = DECODE[static_cast<uint8_t>(text[i + 3])];
        if ((a | b | c | d) < 0) {
            return std::nullopt;
        }
        uint32_t group = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
                         static_cast<uint32_t>(c) << 6 | static_cast<uint32_t>(d);
        *p++ = static_cast<uint8_t>(group >> 16);
        *p++ = static_cast<uint8_t>(group >> 8);
        *p++ = static_cast<uint8_t>(group);
    }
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
