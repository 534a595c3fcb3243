/*
 * Checks the two ways PlayerName treats a text: Problem and IsValid judge a name and refuse a bad
 * one with a reason, while ForRow accepts the text and turns it into one short line. The table
 * pairs each name with a part of the expected reason, and one test runs through it.
 */
#include "online/PlayerName.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

struct NameCase {
    const char* name;
    std::string text;
    // A part of the reason it is refused; "" for a name that is taken.
    const char* problem;
};

class PlayerNameRule : public ::testing::TestWithParam<NameCase> {};

// IsValid has to agree with the table on whether the name is taken. The reason is then compared by
// a part of its text, so its wording around that part may change. For a taken name that part is
// "", which find locates in any text, so there the IsValid check decides.
TEST_P(PlayerNameRule, TakesOnlyNamesTheLeaderboardCanShow) {
    const NameCase& c = GetParam();
    const std::string problem = PlayerName::Problem(c.text);
    EXPECT_EQ(PlayerName::IsValid(c.text), std::string(c.problem).empty()) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

std::string Times(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += piece;
    }
    return out;
}

// The limit counts characters, not bytes: 32 characters of four bytes each make 128 bytes and
// pass, while 33 accented letters fail with 66. Blanks around or inside a name are fine, but a
// name made of nothing else is refused, wide and no-break blanks included. The variation selector
// U+FE0F is accepted although it has no shape of its own, because emoji use it; the other
// invisible characters listed are refused and named by their code.
INSTANTIATE_TEST_SUITE_P(
    Names, PlayerNameRule,
    ::testing::Values(NameCase{"Plain", "Ada", ""}, NameCase{"DefaultName", "Player_482913", ""},
                      NameCase{"BlanksAroundAndInside", "  two  blanks ", ""},
                      NameCase{"ManyScripts", "Zo\u00eb \u540d\u524d \U0001F3AE", ""},
                      NameCase{"EmojiWithVariationSelector", "\u2764\uFE0F", ""},
                      NameCase{"ExactlyTheLimit", std::string(32, 'n'), ""},
                      NameCase{"LimitInWideCharacters", Times("\U0001D11E", 32), ""},
                      NameCase{"Empty", "", "is empty"}, NameCase{"OnlyBlanks", "   ", "only blanks"},
                      NameCase{"OnlyWideBlanks", "\u3000\u00a0", "only blanks"},
                      NameCase{"OneTooMany", std::string(33, 'n'), "longer than 32"},
                      NameCase{"OneTooManyAccents", Times("\u00e9", 33), "longer than 32"},
                      NameCase{"CutSequence", "Ann\xc3", "not UTF-8"},
                      NameCase{"Overlong", "\xc0\xaf", "not UTF-8"},
                      NameCase{"Surrogate", "\xed\xa0\x80", "not UTF-8"},
                      NameCase{"LineBreak", "Ann\n", "control character U+000A"},
                      NameCase{"Escape", "\x1b[31mAnn", "control character U+001B"},
                      NameCase{"Delete", "Ann\x7f", "control character U+007F"},
                      NameCase{"NextLine", "Ann\u0085", "control character U+0085"},
                      NameCase{"ZeroWidthSpace", "A\u200Bnn", "invisible character U+200B"},
                      NameCase{"RightToLeftMark", "Ann\u200F", "invisible character U+200F"},
                      NameCase{"DirectionOverride", "\u202Enna", "invisible character U+202E"},
                      NameCase{"WordJoiner", "A\u2060nn", "invisible character U+2060"},
                      NameCase{"InvisiblePlus", "A\u2064nn", "invisible character U+2064"},
                      NameCase{"DirectionIsolate", "\u2066Ann\u2069", "invisible character U+2066"},
                      NameCase{"ByteOrderMark", "\uFEFFAnn", "invisible character U+FEFF"},
                      NameCase{"SoftHyphen", "An\u00ADn", "invisible character U+00AD"},
                      NameCase{"LineSeparator", "Ann\u2028", "invisible character U+2028"},
                      NameCase{"Tag", "Ann\U000E0041", "invisible character U+E0041"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where Problem refuses a line break or a name that is too long, ForRow repairs it: the break
// becomes a blank and 100 letters are cut to the limit.
TEST(PlayerNameTest, ARowShowsOneLineOfAtMostTheLimit) {
    EXPECT_EQ(PlayerName::ForRow("Ada"), "Ada");
    EXPECT_EQ(PlayerName::ForRow(std::string(100, 'x')), std::string(PlayerName::MAX_CHARACTERS, 'x'));
    EXPECT_EQ(PlayerName::ForRow("a\nb"), "a b");
}

}  // namespace
}  // namespace quorvane
