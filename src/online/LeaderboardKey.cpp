#include "online/LeaderboardKey.h"

#include <charconv>
#include <cmath>

#include "engine/FloatText.h"
#include "online/HmacSha1.h"

namespace quorvane {

namespace {

// The length of a well-formed UTF-8 sequence starting at s[i], or 0 when the bytes there are not one
// (overlong forms, surrogates and values above U+10FFFF included).
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        lo = b0 == 0xE0 ? 0xA0 : 0x80;
        hi = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        lo = b0 == 0xF0 ? 0x90 : 0x80;
        hi = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + len > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) {
            return 0;
        }
    }
    return len;
}

}  // namespace

double LeaderboardKey::RoundEarned(double earnings) {
    if (!(std::fabs(earnings) < 1e16)) {
        return earnings;
    }
    const double scaled = earnings * 10.0;
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    // Adding 0.0 turns a negative zero into zero, so that its text has no sign.
    return whole / 10.0 + 0.0;
}

std::string LeaderboardKey::EarnedText(double earned) {
    if (!std::isfinite(earned)) {
        return std::isnan(earned) ? "NaN" : (earned < 0 ? "-Infinity" : "Infinity");
    }
    return FloatText::Fixed(earned, 1);
}

std::string LeaderboardKey::GenerateKey(std::string_view UID, std::string_view Name, std::string_view Earned,
                                        std::string_view key, std::string_view suffix) {
    // Only the number of characters of the earnings text is signed, not the text itself.
    size_t characters = 0;
    for (char c : Earned) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    std::string message;
    message.reserve(Name.size() + UID.size() + suffix.size() + 4);
    message.append(Name);
    message.append(UID);
    message.append(std::to_string(characters));
    message.append(suffix);
    return Encode(message, key);
}

std::string LeaderboardKey::Encode(std::string_view input, std::string_view strKey) {
    const std::string key = ToAscii(strKey);
    const std::string data = ToAscii(input);
    const HmacSha1::Digest digest = HmacSha1::Mac(key, data);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    for (const uint8_t byte : digest) {
        out += HEX[byte >> 4];
        out += HEX[byte & 0x0F];
    }
    return out;
}

std::string LeaderboardKey::ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        out += '?';
        const size_t len = Utf8SequenceLength(text, i);
        i += len == 0 ? 1 : len;
    }
    return out;
}

bool LeaderboardKey::KeysEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Every byte is looked at, wherever the first difference is.
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace quorvane
