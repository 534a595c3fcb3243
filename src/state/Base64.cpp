/*
 * Converts bytes to Base64 text and back. Encode packs three bytes into four characters and pads
 * the rest. Decode checks the length, hands the unpadded quads to the chosen Base64Decoder and
 * takes a padded last quad itself, so that each accepted text is exactly what Encode would
 * produce.
 */
#include "state/Base64.h"

#include "state/Base64Decoder.h"

namespace quorvane {

using base64::ALPHABET;
using base64::VALUES;

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole quads: 4 bytes give 6 / 3 * 4 = 8 characters.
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
        // A non-empty text has at least four characters here, so looking one before the last stays
        // in range.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const size_t full = text.size() - (padding ? 4 : 0);  // quads without padding
    // For "TWFuTQ==", full is 4 and padding 2, so 3 + 1 = 4 bytes.
    std::vector<uint8_t> out(full / 4 * 3 + (padding ? 3 - padding : 0));
    uint8_t* p = out.data();
    if (!Base64Decoder::Chosen().decodeQuads(text.data(), full, p)) {
        return std::nullopt;
    }
    p += full / 4 * 3;
    if (padding) {
        size_t i = full;
        int8_t a = VALUES[static_cast<uint8_t>(text[i])];
        int8_t b = VALUES[static_cast<uint8_t>(text[i + 1])];
        int8_t c = padding == 1 ? VALUES[static_cast<uint8_t>(text[i + 2])] : 0;
        // INVALID is negative, so one bad character makes the whole OR negative; this also rejects
        // "A===".
        if ((a | b | c) < 0) {
            return std::nullopt;
        }
        // Canonical form: the bits below the last whole byte are zero.
        if ((padding == 2 && (b & 0x0F) != 0) || (padding == 1 && (c & 0x03) != 0)) {
            // "TQ==" passes since Q is 16, but "TR==" fails: R is 17, and its lowest bit would be
            // lost.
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
