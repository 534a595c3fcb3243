/*
 * Checks the Utf8 helpers that prepare text for display or output. OneLine makes a single line of
 * limited length, Escaped makes control and broken bytes readable, and IsInvisible tells format
 * characters from others. The first two run from tables of input and expected output.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

struct LineCase {
    const char* name;
    std::string text;
    size_t most;
    std::string line;
};

class Utf8OneLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(Utf8OneLine, KeepsOneLineCutOnACharacter) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Utf8::OneLine(c.text, c.most), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8OneLine,
    ::testing::Values(LineCase{"Short", "Ada", 32, "Ada"}, LineCase{"Empty", "", 32, ""},
                      LineCase{"CutAtTheLimit", "abcdef", 4, "abcd"},
                      LineCase{"CutAfterAWholeCharacter", "ab\u00e9\u00e9", 3, "ab\u00e9"},
                      LineCase{"FourByteCharacters", "\U0001F3AE\U0001F3AE\U0001F3AE", 2,
                               "\U0001F3AE\U0001F3AE"},
                      LineCase{"LineBreaksAndTabs", "a\r\nb\tc", 32, "a  b c"},
                      LineCase{"C1Control", "a\u0085b", 32, "a b"},
                      LineCase{"InvisibleCharacters", "a\u200Db\u2066c\u00ADd", 32, "a b c d"},
                      LineCase{"BadBytesAreReplaced", "a\xff\xc3", 32, "a\uFFFD\uFFFD"},
                      LineCase{"BadBytesCountTowardsTheLimit", "\xff\xff\xff", 2, "\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

class Utf8Escaped : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Utf8Escaped, WritesEveryControlByteAsAnEscape) {
    EXPECT_EQ(Utf8::Escaped(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Escaped,
    ::testing::Values(EscapeCase{"Plain", "Zo\u00eb \u540d\u524d", "Zo\u00eb \u540d\u524d"},
                      EscapeCase{"LineBreaks", "a\r\nb\tc", "a\\r\\nb\\tc"},
                      EscapeCase{"TerminalCommands", "\x1b[2J\x07", "\\x1b[2J\\x07"},
                      EscapeCase{"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
                      EscapeCase{"C1Controls", "\u0085\u009b", "\\u0085\\u009b"},
                      EscapeCase{"RawC1Byte",
                                 "a\x9b"
                                 "b",
                                 "a\\x9bb"},
                      EscapeCase{"BadBytes", "\xc3(\xff", "\\xc3(\\xff"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Test, InvisibleCharactersAreTheFormatOnesNotTheEmojiSelectors) {
    // Mostly the edges of the ranges, with close neighbours in the second list: U+2064 and U+2066
    // are invisible, but U+2065 between them is not.
    for (char32_t c : {U'\u00AD', U'\u200B', U'\u200F', U'\u202A', U'\u202E', U'\u2060', U'\u2064', U'\u2066',
                       U'\u2069', U'\uFEFF', U'\U000E0001'}) {
        EXPECT_TRUE(Utf8::IsInvisible(c)) << static_cast<uint32_t>(c);
    }
    for (char32_t c : {U'a', U' ', U'\u00AC', U'\u00AE', U'\u200A', U'\u2010', U'\u2065', U'\uFE0F',
                       U'\U0001F3AE', U'\U000E0080'}) {
        EXPECT_FALSE(Utf8::IsInvisible(c)) << static_cast<uint32_t>(c);
    }
}

}  // namespace
}  // namespace quorvane
