#include "online/LeaderboardKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/Utf8.h"

namespace quorvane {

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
    // The largest double has 309 digits before the point.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, earned, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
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
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA1 is not available");
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0x0F];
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
        i += len == 0 ? 1 : len;
    }
    return out;
}

bool LeaderboardKey::KeysEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace quorvane
