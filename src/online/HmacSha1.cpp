/*
 * Hashes byte strings with SHA-1 and builds the keyed HMAC form on top of it. A Sha1State gathers
 * input into one 64-byte block, mixes each full block into five 32-bit words, and gives out those
 * words as the digest once the padding is in. The keyed form runs two states, the second over the
 * digest of the first. A state serves one message: Add as often as needed, then Finish once, since
 * Finish leaves the words and the block changed.
 */
#include "online/HmacSha1.h"

#include <string>

namespace quorvane {

namespace {

constexpr size_t BLOCK = 64;

// `n` must lie between 1 and 31, since a shift by the full 32 bits is undefined; the callers use
// 1, 5 and 30.
uint32_t Rotate(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

class Sha1State {
  public:
    void Add(std::string_view data) {
        for (char c : data) {
            block_[filled_++] = static_cast<uint8_t>(c);
            // A full block is mixed in at once, so between calls `filled_` stays below BLOCK and
            // Finish has room for its marker byte.
            if (filled_ == BLOCK) {
                Compress();
                filled_ = 0;
            }
        }
        length_ += data.size();
    }

    HmacSha1::Digest Finish() {
        const uint64_t bits = length_ * 8;
        block_[filled_++] = 0x80;
        // The last 8 bytes are kept for the length. With 55 bytes waiting, the marker makes 56 and
        // one block is enough; with 56 it makes 57, so this block is filled with zeros and the
        // length goes into another.
        if (filled_ > BLOCK - 8) {
            while (filled_ < BLOCK)
                block_[filled_++] = 0;
            Compress();
            filled_ = 0;
        }
        while (filled_ < BLOCK - 8)
            block_[filled_++] = 0;
        // SHA-1 stores the length in bits, highest byte first. The padding did not pass through
        // Add, so it is not counted.
        for (int i = 7; i >= 0; --i)
            block_[filled_++] = static_cast<uint8_t>(bits >> (8 * i));
        Compress();
        HmacSha1::Digest out{};
        for (size_t i = 0; i < 20; ++i)
            out[i] = static_cast<uint8_t>(h_[i / 4] >> (24 - 8 * (i % 4)));
        return out;
    }

  private:
    void Compress() {
        uint32_t w[80];
        for (int i = 0; i < 16; ++i) {
            w[i] = (uint32_t{block_[4 * i]} << 24) | (uint32_t{block_[4 * i + 1]} << 16) |
                   (uint32_t{block_[4 * i + 2]} << 8) | uint32_t{block_[4 * i + 3]};
        }
        for (int i = 16; i < 80; ++i)
            w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4];
        for (int i = 0; i < 80; ++i) {
            uint32_t f, k;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const uint32_t t = Rotate(a, 5) + f + e + k + w[i];
            // The shift runs from `e` back to `a`, so each variable takes its neighbour's old
            // value; `t` is computed first because it needs all five.
            e = d;
            d = c;
            c = Rotate(b, 30);
            b = a;
            a = t;
        }
        h_[0] += a;
        h_[1] += b;
        h_[2] += c;
        h_[3] += d;
        h_[4] += e;
    }

    uint32_t h_[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    uint8_t block_[BLOCK] = {};
    size_t filled_ = 0;
    uint64_t length_ = 0;
};

}  // namespace

HmacSha1::Digest HmacSha1::Sha1(std::string_view data) {
    Sha1State state;
    state.Add(data);
    return state.Finish();
}

HmacSha1::Digest HmacSha1::Mac(std::string_view key, std::string_view data) {
    // A key longer than a block is replaced by its digest; a shorter one is padded with zeros.
    std::string padded(BLOCK, '\0');
    if (key.size() > BLOCK) {
        const Digest hashed = Sha1(key);
        std::copy(hashed.begin(), hashed.end(), padded.begin());
    } else {
        std::copy(key.begin(), key.end(), padded.begin());
    }
    std::string inner(BLOCK, '\0'), outer(BLOCK, '\0');
    for (size_t i = 0; i < BLOCK; ++i) {
        inner[i] = static_cast<char>(padded[i] ^ 0x36);
        outer[i] = static_cast<char>(padded[i] ^ 0x5c);
    }
    Sha1State in;
    in.Add(inner);
    in.Add(data);
    const Digest innerDigest = in.Finish();
    Sha1State out;
    out.Add(outer);
    out.Add(std::string_view(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    return out.Finish();
}

}  // namespace quorvane
