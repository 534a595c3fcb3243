/*
 * Judges a player's name one code point at a time and words the first fault found as a clause for
 * a message. Faults of single characters come before those of the whole name, since length and
 * blanks are only settled after the loop.
 */
#include "online/PlayerName.h"

#include "engine/Utf8.h"

namespace quorvane {

namespace {

std::string CodeText(char32_t code) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    // Four digits at least, as Unicode writes them.
    int shift = 12;
    // U+200B keeps the shift at 12 and gives four digits; U+1F4FA has a bit above the low 16, so
    // the shift becomes 16 and gives five.
    while (shift < 20 && (code >> (shift + 4)) != 0) {
        shift += 4;
    }
    std::string digits;
    for (; shift >= 0; shift -= 4) {
        digits += HEX[(code >> shift) & 0xF];
    }
    return "U+" + digits;
}

// The space separators: a name of these alone shows as nothing.
bool IsBlank(char32_t code) {
    return code == 0x20 || code == 0xA0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200A) ||
           code == 0x202F || code == 0x205F || code == 0x3000;
}

}  // namespace

std::string PlayerName::Problem(std::string_view name) {
    if (name.empty()) {
        return "is empty";
    }
    bool onlyBlanks = true;
    size_t characters = 0;
    for (size_t at = 0; at < name.size(); ++characters) {
        char32_t code = 0;
        const size_t len = Utf8::Decode(name, at, code);
        if (len == 0) {
            return "is not UTF-8";
        }
        if (Utf8::IsControl(code)) {
            return "holds the control character " + CodeText(code);
        }
        if (Utf8::IsInvisible(code)) {
            return "holds the invisible character " + CodeText(code);
        }
        onlyBlanks = onlyBlanks && IsBlank(code);
        at += len;
    }
    // 33 spaces are reported as too long, not as only blanks.
    if (characters > MAX_CHARACTERS) {
        return "is longer than " + std::to_string(MAX_CHARACTERS) + " characters";
    }
    if (onlyBlanks) {
        return "is only blanks";
    }
    return "";
}

std::string PlayerName::ForRow(std::string_view text) {
    return Utf8::OneLine(text, MAX_CHARACTERS);
}

}  // namespace quorvane
