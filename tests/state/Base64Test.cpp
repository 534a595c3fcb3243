/*
 * Checks Base64 encoding and decoding in both directions. Known pairs and round trips show that
 * the two agree, and sweeps over a 128-character text try bytes at each position, so that a
 * decoder working on blocks is tested at block edges as well as inside them. The reject cases show
 * that decoding is strict: a text with wrong padding, stray characters or leftover bits gives an
 * empty optional, not a best effort.
 */
#include "state/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

// Copies by length, so zero bytes survive, and a negative char such as '\xFB' becomes 0xFB.
std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

struct Vector {
    const char* name;
    std::string_view bytes;
    std::string_view text;
    friend void PrintTo(const Vector& v, std::ostream* os) { *os << v.name; }
};

class Base64VectorTest : public ::testing::TestWithParam<Vector> {};

TEST_P(Base64VectorTest, EncodesAndDecodes) {
    EXPECT_EQ(Base64::Encode(Bytes(GetParam().bytes)), GetParam().text);
    auto decoded = Base64::Decode(GetParam().text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, Bytes(GetParam().bytes));
}

// HighAlphabet reaches the last two characters: FB FF BF splits into the six-bit groups 62, 63,
// 62, 63, hence "+/+/". ZeroBytes passes its length, because a view made from the bare literal
// would stop at the first NUL and be empty.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64VectorTest,
                         ::testing::Values(Vector{"Empty", "", ""}, Vector{"OneByte", "f", "Zg=="},
                                           Vector{"TwoBytes", "fo", "Zm8="},
                                           Vector{"ThreeBytes", "foo", "Zm9v"},
                                           Vector{"FourBytes", "foob", "Zm9vYg=="},
                                           Vector{"FiveBytes", "fooba", "Zm9vYmE="},
                                           Vector{"SixBytes", "foobar", "Zm9vYmFy"},
                                           Vector{"HighAlphabet", "\xFB\xFF\xBF", "+/+/"},
                                           Vector{"ZeroBytes", std::string_view("\0\0\0\0", 4), "AAAAAA=="}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lengths leave remainders 0, 1 and 2 when divided by three, so the texts end in no pad, two
// pads and one pad. At length 257 the last value wraps from -1 to 255.
TEST(Base64Test, RoundTripsEveryByteValueAtEveryAlignment) {
    for (size_t length : {255u, 256u, 257u}) {
        std::vector<uint8_t> bytes(length);
        for (size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<uint8_t>(255 - i);
        }
        std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        auto decoded = Base64::Decode(text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, bytes);
    }
}

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Long texts are decoded many characters at a time: every character of the alphabet at every place
// of a text long enough for that must decode to what encodes back to the same text.
TEST(Base64Test, DecodesEveryCharacterAtEveryPlaceOfALongText) {
    std::string text(128, 'A');
    for (size_t at = 0; at < text.size(); ++at) {
        for (char c : ALPHABET) {
            text[at] = c;
            auto decoded = Base64::Decode(text);
            ASSERT_TRUE(decoded.has_value()) << c << " at " << at;
            ASSERT_EQ(Base64::Encode(*decoded), text) << c << " at " << at;
        }
        // Leaves a varied character behind, so later places are tried after a mixed prefix instead
        // of a row of 'A's.
        text[at] = ALPHABET[at % 64];
    }
}

TEST(Base64Test, RefusesEveryOtherByteAtEveryPlaceOfALongText) {
    std::vector<uint8_t> bytes(96);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 37);
    }
    // 96 bytes give 128 characters without padding. '=' is among the bytes tried, and the data
    // matter in the last place: bytes 94 and 95 are 0x96 and 0xBB, so the character before it
    // carries 011010. Its low two bits are not zero, so even there '=' makes no canonical ending.
    std::string text = Base64::Encode(bytes);
    for (size_t at = 0; at < text.size(); ++at) {
        char kept = text[at];
        for (int c = 0; c < 256; ++c) {
            if (ALPHABET.find(static_cast<char>(c)) != std::string_view::npos) {
                continue;
            }
            text[at] = static_cast<char>(c);
            ASSERT_FALSE(Base64::Decode(text).has_value()) << "byte " << c << " at " << at;
        }
        text[at] = kept;
    }
    EXPECT_EQ(Base64::Decode(text), bytes);
}

struct Bad {
    const char* name;
    std::string_view text;
    friend void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }
};

class Base64RejectTest : public ::testing::TestWithParam<Bad> {};

TEST_P(Base64RejectTest, RefusesNonCanonicalText) {
    EXPECT_FALSE(Base64::Decode(GetParam().text).has_value());
}

// In "Zh==" the 'h' is 33, or 100001, and its low four bits belong to no byte; "Zm9=" likewise
// leaves 01 over from '9'. Accepting them would let several texts stand for the same bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64RejectTest,
    ::testing::Values(Bad{"MissingPadding", "Zg"}, Bad{"ShortPadding", "Zg="},
                      Bad{"LengthNotMultipleOfFour", "Zm9vY"}, Bad{"TooMuchPadding", "Zm9v===="},
                      Bad{"OnlyPadding", "===="}, Bad{"ThreePads", "Z==="},
                      Bad{"PaddingInTheMiddle", "Zg==Zg=="}, Bad{"PadBeforeData", "Zm=v"},
                      Bad{"UnusedBitsAfterOneByte", "Zh=="}, Bad{"UnusedBitsAfterTwoBytes", "Zm9="},
                      Bad{"LineBreak", "Zm9\nZm9v"}, Bad{"TrailingNewline", "Zm9vYmE=\n"},
                      Bad{"CarriageReturn", "Zm9v\r\n"}, Bad{"Space", "Zm9 "}, Bad{"UrlSafeDash", "Zm-v"},
                      Bad{"UrlSafeUnderscore", "Zm_v"}, Bad{"NulByte", std::string_view("Zm9\0", 4)},
                      Bad{"NonAscii", "Zm9\xC3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
