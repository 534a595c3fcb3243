/*
 * Checks HmacSha1 in three ways: against published digests, against OpenSSL over many key and data
 * lengths, and on plain Sha1 with an empty and a very long input. Hex gives digests the form in
 * which the expected values are written.
 */
#include "online/HmacSha1.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <random>
#include <string>

namespace quorvane {
namespace {

// Writes the high four bits of each byte first, so 0xb6 becomes "b6" and a digest of 20 bytes
// gives 40 characters.
std::string Hex(const HmacSha1::Digest& digest) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest) {
        out += HEX[b >> 4];
        out += HEX[b & 15];
    }
    return out;
}

struct MacCase {
    const char* label;
    std::string key;
    std::string data;
    const char* mac;
};

class HmacSha1Rfc2202 : public ::testing::TestWithParam<MacCase> {};

TEST_P(HmacSha1Rfc2202, MatchesThePublishedDigest) {
    EXPECT_EQ(Hex(HmacSha1::Mac(GetParam().key, GetParam().data)), GetParam().mac);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HmacSha1Rfc2202,
    ::testing::Values(MacCase{"ShortKey", std::string(20, '\x0b'), "Hi There",
                              "b617318655057264e28bc0b6fb378c8ef146be00"},
                      MacCase{"TextKey", "Jefe", "what do ya want for nothing?",
                              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
                      MacCase{"FiftyBytes", std::string(20, '\xaa'), std::string(50, '\xdd'),
                              "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
                      // A key longer than a block is hashed first.
                      MacCase{"KeyLongerThanABlock", std::string(80, '\xaa'),
                              "Test Using Larger Than Block-Size Key - Hash Key First",
                              "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
                      MacCase{"LongKeyAndLongData", std::string(80, '\xaa'),
                              "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
                              "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"}),
    [](const ::testing::TestParamInfo<MacCase>& info) { return std::string(info.param.label); });

TEST(HmacSha1Test, AgreesWithOpenSslOnEveryLengthAcrossBlockEdges) {
    // Padding is where a digest goes wrong: every data length up to three blocks, keys of every kind.
    std::mt19937 random(7);
    // A SHA-1 block has 64 bytes: 63, 64 and 65 surround the length above which a key is hashed
    // first, and 0 is the empty key. The fixed seed repeats the same bytes on every run.
    for (size_t keyLength : {0u, 1u, 20u, 63u, 64u, 65u, 130u}) {
        std::string key(keyLength, '\0');
        for (char& c : key)
            c = static_cast<char>(random());
        // 200 is just past three blocks (192), so each way the padding can fall at the end of a
        // block occurs, including lengths 55 and 56, where it begins to need a block more.
        for (size_t length = 0; length <= 200; ++length) {
            std::string data(length, '\0');
            for (char& c : data)
                c = static_cast<char>(random());
            unsigned char expected[EVP_MAX_MD_SIZE];
            unsigned int size = 0;
            HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
                 reinterpret_cast<const unsigned char*>(data.data()), data.size(), expected, &size);
            const HmacSha1::Digest mac = HmacSha1::Mac(key, data);
            // The sizes are compared first, so that the strings below cover the whole of both
            // digests. They are built with a length because a digest may contain zero bytes.
            ASSERT_EQ(size, mac.size());
            ASSERT_EQ(std::string(reinterpret_cast<char*>(expected), size),
                      std::string(reinterpret_cast<const char*>(mac.data()), mac.size()))
                << "key " << keyLength << " data " << length;
        }
    }
}

TEST(HmacSha1Test, Sha1OfNothingAndOfAMillionAs) {
    EXPECT_EQ(Hex(HmacSha1::Sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // A million bytes are exactly 15625 blocks of 64, so the padding gets a block of its own. The
    // empty input is the other extreme, a single block of padding.
    EXPECT_EQ(Hex(HmacSha1::Sha1(std::string(1000000, 'a'))), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

}  // namespace
}  // namespace quorvane
