// Every Base64 decoder this processor runs, against the plain one: the same bytes, and the same verdict on
// every byte outside the alphabet wherever it stands.

#include "state/Base64Decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quorvane {
namespace {

std::vector<Base64Decoder> Rows() {
    std::vector<Base64Decoder> rows;
    for (const Base64Decoder& decoder : Base64Decoder::Runnable()) {
        if (decoder.set != InstructionSet::Plain)
            rows.push_back(decoder);
    }
    return rows;
}

struct Decoded {
    bool valid = false;
    std::vector<uint8_t> bytes;
};

// A guard past the output's end: a decoder that stores beyond it changes it.
constexpr size_t GUARD = 32;
constexpr uint8_t UNTOUCHED = 0xA5;

Decoded Decode(const Base64Decoder& decoder, const std::string& text) {
    Decoded d;
    const size_t size = text.size() / 4 * 3;
    d.bytes.assign(size + GUARD, UNTOUCHED);
    d.valid = decoder.decodeQuads(text.data(), text.size(), d.bytes.data());
    for (size_t i = size; i < d.bytes.size(); ++i)
        EXPECT_EQ(d.bytes[i], UNTOUCHED) << "written " << i - size << " past the output";
    d.bytes.resize(d.valid ? size : 0);
    return d;
}

class Base64DecoderTest : public testing::TestWithParam<Base64Decoder> {};

// Lengths about the 32-character blocks (a block is taken while 44 characters are left), each text
// whole and then with one byte outside the alphabet in each place.
TEST_P(Base64DecoderTest, GivesThePlainDecodersBytesAndVerdict) {
    const Base64Decoder& plain = Base64Decoder::Plain();
    std::mt19937 random(3);
    for (size_t quads = 0; quads <= 40; ++quads) {
        std::string text(quads * 4, 'A');
        for (char& c : text)
            c = base64::ALPHABET[random() % 64];
        const Decoded expected = Decode(plain, text);
        ASSERT_TRUE(expected.valid);
        const Decoded got = Decode(GetParam(), text);
        ASSERT_TRUE(got.valid) << quads << " quads";
        ASSERT_EQ(got.bytes, expected.bytes) << quads << " quads";
        for (size_t at = 0; at < text.size(); ++at) {
            std::string bad = text;
            bad[at] = static_cast<char>(random() % 2 ? "=\n -_."[random() % 6] : 0x80 + random() % 128);
            EXPECT_FALSE(Decode(GetParam(), bad).valid) << quads << " quads, at " << at;
        }
    }
}

// Each of the 256 byte values, within the first block: the alphabet's 64 decode, the others are refused.
TEST_P(Base64DecoderTest, ClassifiesEveryByteAsThePlainDecoderDoes) {
    const std::string text(64, 'Q');
    for (int value = 0; value < 256; ++value) {
        std::string one = text;
        one[13] = static_cast<char>(value);
        const Decoded expected = Decode(Base64Decoder::Plain(), one);
        const Decoded got = Decode(GetParam(), one);
        EXPECT_EQ(got.valid, expected.valid) << "byte " << value;
        EXPECT_EQ(got.bytes, expected.bytes) << "byte " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Runnable, Base64DecoderTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Base64Decoder>& info) {
                             return std::string(InstructionSets::Name(info.param.set));
                         });
// A processor without AVX2 has no rows: only the plain decoder runs there.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Base64DecoderTest);

}  // namespace
}  // namespace quorvane
