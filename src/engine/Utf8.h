#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// UTF-8 text as the game takes it from outside (answers of the leaderboard service, the save, typing):
// reading characters strictly, telling the ones that must never reach a screen or a log line, and
// making texts safe to lay out or to write on one line.
class Utf8 {
  public:
    // The character shown in place of bytes that are not UTF-8.
    static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

    // Length of the well-formed UTF-8 sequence starting at text[at] (its character in `code`), or 0 when
    // the bytes there are not one: overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static size_t Decode(std::string_view text, size_t at, char32_t& code);
    // Whether the text is well-formed UTF-8 throughout.
    static bool IsValid(std::string_view text);
    // Number of characters of well-formed UTF-8 text (a byte that is not part of a sequence counts as one).
    static size_t CharacterCount(std::string_view text);

    // C0 controls (line breaks among them), DEL and the C1 controls U+0080..U+009F.
    static bool IsControl(char32_t code);
    // Characters that take no room or change how the text around them is drawn or read: the format
    // characters (zero widths, joiners, direction marks and overrides, the soft hyphen, the byte order
    // mark, ...), the line and paragraph separators and the blank fillers.
    static bool IsInvisible(char32_t code);

    // The text as one line of at most `maxCharacters` characters, cut on a character boundary: control
    // and invisible characters become blanks, bytes that are not UTF-8 become REPLACEMENT. Reads no
    // further into `text` than the characters it keeps, so a huge text costs no more than a short one.
    static std::string OneLine(std::string_view text, size_t maxCharacters);
    // The text with every control byte written as an escape, so that it stays on one line and sends no
    // command to a terminal: "\n", "\r", "\t", "\xHH" for the other C0 bytes and DEL, "\u00HH" for the
    // C1 controls, and "\xHH" for each byte that is not part of well-formed UTF-8.
    static std::string Escaped(std::string_view text);
};

}  // namespace quorvane
