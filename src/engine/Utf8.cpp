/*
 * Decodes UTF-8 strictly and builds validation and display-ready text on top of that. Decode reads
 * one character and returns its byte length, or 0 for a malformed sequence; IsValid, OneLine and
 * Escaped step through the text by that length. On a 0, IsValid gives up, while the other two
 * write something in place of one byte and go on. CharacterCount does not decode, so it is exact
 * only for valid text.
 */
#include "engine/Utf8.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quorvane {

namespace {

constexpr char HEX[] = "0123456789abcdef";

// Ranges of Unicode's format characters (category Cf) that draw as nothing, the line and paragraph
// separators and the blank fillers, in order. Variation selectors are left out: emoji need them.
constexpr std::pair<char32_t, char32_t> INVISIBLE[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x206F},
    {0x3164, 0x3164},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF9, 0xFFFB}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE007F},
};

void AppendHexByte(std::string& out, const char* prefix, unsigned char byte) {
    out += prefix;
    out += HEX[byte >> 4];
    out += HEX[byte & 0xF];
}

}  // namespace

// The offset must lie inside the text, as its byte is read unchecked. On failure `code` is left
// unchanged.
size_t Utf8::Decode(std::string_view text, size_t at, char32_t& code) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    size_t len = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        code = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (at + len > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[at + k]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9,
        // which is é.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code that needs each length, indexed by that length. It rejects overlong forms: C0
    // AF would decode to 0x2F, below the 0x80 required for two bytes. Surrogates and codes above
    // 0x10FFFF are refused as well.
    static constexpr char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < LEAST[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    code = cp;
    return len;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t len = Decode(text, at, code);
        if (len == 0) {
            return false;
        }
        at += len;
    }
    return true;
}

size_t Utf8::CharacterCount(std::string_view text) {
    // Counts the bytes that start a character, so a stray continuation byte adds nothing.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool Utf8::IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

bool Utf8::IsInvisible(char32_t code) {
    // Finds the first range that starts after the code, so only the range before it can contain
    // the code. This needs the table sorted and without overlaps. For 0x200D the candidate is
    // 0x200B to 0x200F, a match; 0x2010 gets the same candidate but lies past its end.
    const auto* after = std::upper_bound(std::begin(INVISIBLE), std::end(INVISIBLE), code,
                                         [](char32_t c, const auto& range) { return c < range.first; });
    return after != std::begin(INVISIBLE) && code <= std::prev(after)->second;
}

std::string Utf8::OneLine(std::string_view text, size_t maxCharacters) {
    std::string out;
    size_t kept = 0;
    // Each pass writes one replacement, space or character, and all three count towards the limit.
    for (size_t at = 0; at < text.size() && kept < maxCharacters; ++kept) {
        char32_t code = 0;
        const size_t len = Decode(text, at, code);
        if (len == 0) {
            // Malformed input is replaced byte by byte, so a sequence cut off after two bytes
            // gives two replacements.
            out += REPLACEMENT;
            ++at;
        } else if (IsControl(code) || IsInvisible(code)) {
            out += ' ';
            at += len;
        } else {
            out.append(text.substr(at, len));
            at += len;
        }
    }
    return out;
}

std::string Utf8::Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t len = Decode(text, at, code);
        if (len == 0) {
            AppendHexByte(out, "\\x", static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        if (code == '\n') {
            out += "\\n";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code < 0x20 || code == 0x7F) {
            AppendHexByte(out, "\\x", static_cast<unsigned char>(code));
        } else if (IsControl(code)) {
            AppendHexByte(out, "\\u00", static_cast<unsigned char>(code));
        } else {
            out.append(text.substr(at, len));
        }
        at += len;
    }
    return out;
}

}  // namespace quorvane
