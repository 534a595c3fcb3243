/*
 * Turns earnings, a name and an identifier into the number, text and signature of a request.
 * GenerateKey joins its parts into one message, Encode reduces message and key to ASCII, and
 * HmacSha1 signs the resulting bytes. The functions keep no state, but a change to the rounding,
 * the order of the parts or the ASCII step changes what is sent or signed.
 */
#include "online/LeaderboardKey.h"

#include <charconv>
#include <cmath>

#include "engine/FloatText.h"
#include "online/HmacSha1.h"

#include "engine/Utf8.h"

namespace quorvane {

double LeaderboardKey::RoundEarned(double earnings) {
    // The negated test also catches NaN, for which every ordered comparison is false.
    if (!(std::fabs(earnings) < 1e16)) {
        return earnings;
    }
    const double scaled = earnings * 10.0;
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // Ties go to the even neighbour: 0.25 scales to 2.5 and stays at 2, giving 0.2, while 0.75
    // scales to 7.5 and moves from 7 to 8, giving 0.8.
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
    const size_t characters = Utf8::CharacterCount(Earned);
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
        char32_t code = 0;
        const size_t len = Utf8::Decode(text, i, code);
        // One "?" stands for a whole sequence, so a two-byte character gives one mark. A malformed
        // byte has length 0 and is stepped over singly, which keeps the loop moving.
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
        // Differing bits pile up here and are never cleared, so the result is zero only when all
        // bytes match.
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace quorvane
