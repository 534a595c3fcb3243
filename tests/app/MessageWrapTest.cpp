#include <gtest/gtest.h>

#include <string>

#include "app/DesktopApp.h"

namespace quorvane {
namespace {

struct WrapCase {
    const char* name;
    std::string text;
    size_t width;
    std::string wrapped;
};

class MessageWrap : public ::testing::TestWithParam<WrapCase> {};

// The message box shows its text as it is: a long message is broken at its blanks into lines that fit.
TEST_P(MessageWrap, BreaksAtBlanksIntoLinesThatFit) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(DesktopApp::WrapLines(c.text, c.width), c.wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageWrap,
    ::testing::Values(
        WrapCase{"ShortStaysWhole", "The game cannot start", 60, "The game cannot start"},
        WrapCase{"BreaksBeforeTheWordThatWouldNotFit", "one two three four", 9, "one two\nthree\nfour"},
        WrapCase{"FillsALineExactly", "abc def", 7, "abc def"},
        WrapCase{"ALongWordKeepsALineOfItsOwn", "in \"/home/someone/.local/share/quorvane\" now", 12,
                 "in\n\"/home/someone/.local/share/quorvane\"\nnow"},
        WrapCase{"KeepsItsOwnLineBreaks", "first line\nsecond", 60, "first line\nsecond"},
        WrapCase{"CountsCharactersNotBytes", "\xC3\xA9\xC3\xA9\xC3\xA9 abc", 7,
                 "\xC3\xA9\xC3\xA9\xC3\xA9 abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message of a second game on the same data folder, as the lock words it, reads in lines.
TEST(MessageWrapTest, TheSecondGamesMessageNeedsNoLineOverSixtyCharacters) {
    const std::string message =
        "Another Quorvane game is already playing from the data folder \"/home/player/.local/share/"
        "quorvane\"; close it first, or choose another folder with --data-dir";
    const std::string wrapped = DesktopApp::WrapLines(message, DesktopApp::MESSAGE_LINE_CHARACTERS);
    size_t start = 0;
    int lines = 0;
    while (start <= wrapped.size()) {
        const size_t end = std::min(wrapped.find('\n', start), wrapped.size());
        EXPECT_LE(end - start, DesktopApp::MESSAGE_LINE_CHARACTERS) << wrapped.substr(start, end - start);
        ++lines;
        start = end + 1;
    }
    EXPECT_GE(lines, 3);
}

}  // namespace
}  // namespace quorvane
