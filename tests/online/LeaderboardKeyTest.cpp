#include "online/LeaderboardKey.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// A 63-character secret and a suffix for tests only; the expected keys were computed with the openssl
// command line over the message the game must build.
constexpr const char* SECRET = "T3st-secret_for:the.leaderboard~only!used#in$tests%0123456789AB";
constexpr const char* SUFFIX = "abcd";
constexpr const char* DEVICE = "0123456789abcdef";

struct KeyCase {
    const char* label;
    const char* name;
    double earnings;
    double sent;       // the `earned` of the body
    const char* text;  // its fixed-point text, of which only the length is signed
    const char* key;
};

class LeaderboardKeyCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LeaderboardKeyCases, BodyValueTextAndKey) {
    const KeyCase& c = GetParam();
    const double sent = LeaderboardKey::RoundEarned(c.earnings);
    EXPECT_EQ(sent, c.sent);
    const std::string text = LeaderboardKey::EarnedText(sent);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(LeaderboardKey::GenerateKey(DEVICE, c.name, text, SECRET, SUFFIX), c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Earnings, LeaderboardKeyCases,
    ::testing::Values(
        // Message "Player0123456789abcdef3abcd".
        KeyCase{"Zero", "Player", 0.0, 0.0, "0.0", "c5ac6b27bc9280756dc9af19396547b34f5118ed"},
        KeyCase{"TwoDecimals", "Player", 1234.56, 1234.6, "1234.6",
                "66089a22f8d6a630735d4c7bf232ef622f9701b0"},
        KeyCase{"RoundsUpToTen", "Player", 9.96, 10.0, "10.0", "ae21939275fbf758356c4419181c401b951ce41d"},
        KeyCase{"TieGoesDownToEven", "Player", 0.25, 0.2, "0.2", "c5ac6b27bc9280756dc9af19396547b34f5118ed"},
        KeyCase{"TieGoesUpToEven", "Player", 0.35, 0.4, "0.4", "c5ac6b27bc9280756dc9af19396547b34f5118ed"},
        KeyCase{"NegativeZeroHasNoSign", "Player", -0.0, 0.0, "0.0",
                "c5ac6b27bc9280756dc9af19396547b34f5118ed"},
        // At 10^16 the value is taken as it is, and its text has every digit.
        KeyCase{"LargeUnchanged", "Player", 1e16 + 2.0, 1e16 + 2.0, "10000000000000002.0",
                "51c39c5da6907996943d51a1b74cc85ce5d193bd"},
        // "Zoë" is signed as "Zo?"; a character beyond the basic plane is one "?" too.
        KeyCase{"AccentBecomesQuestionMark", "Zo\u00eb", 0.0, 0.0, "0.0",
                "674c7226c41ddaba03d9747ad423bf9ad6515c6b"},
        KeyCase{"AstralCharacter", "\U0001F600\u00e9", 0.0, 0.0, "0.0",
                "e456f8dcf64604507611f2168653a9f35fc66a05"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.label); });

TEST(LeaderboardKeyTest, EncodeIsHmacSha1InLowerCaseHex) {
    // RFC 2202, test case 2.
    EXPECT_EQ(LeaderboardKey::Encode("what do ya want for nothing?", "Jefe"),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

TEST(LeaderboardKeyTest, MalformedBytesBecomeOneQuestionMarkEach) {
    EXPECT_EQ(LeaderboardKey::ToAscii("a\xff\xc3(b\xe2\x82"), std::string("a?") + "?(b??");
    EXPECT_EQ(LeaderboardKey::ToAscii("\xed\xa0\x80"), "???");  // an encoded surrogate is not a character
}

TEST(LeaderboardKeyTest, KeysEqualNeedsTheSameLengthAndBytes) {
    const std::string key = "c5ac6b27bc9280756dc9af19396547b34f5118ed";
    EXPECT_TRUE(LeaderboardKey::KeysEqual(key, key));
    EXPECT_FALSE(LeaderboardKey::KeysEqual(key, "C5ac6b27bc9280756dc9af19396547b34f5118ed"));
    EXPECT_FALSE(LeaderboardKey::KeysEqual(key, key.substr(0, 39)));
    EXPECT_FALSE(LeaderboardKey::KeysEqual(key, ""));
}

}  // namespace
}  // namespace quorvane
