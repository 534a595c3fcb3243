/*
 * Compares Utils::PowF bit for bit with a reference that does not use floating-point powers.
 * ExactPower keeps base^n as a big integer times a power of two; its Next rounds the current power
 * to a float and then multiplies by the base once more. The reference can therefore only be read
 * in order from n = 0, which is how the loop in the test walks the exponents. A few known values
 * follow at the end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "economy/Constants.h"
#include "economy/Utils.h"

namespace quorvane {
namespace {

// base^n for a float base above 1, computed exactly with big integers and rounded once to the nearest
// float (ties to even), overflowing to infinity like IEEE rounding does.
class ExactPower {
  public:
    explicit ExactPower(float base) {
        int exp2 = 0;
        const float fraction = std::frexp(base, &exp2);  // base = fraction * 2^exp2, fraction in [0.5, 1)
        // A float has 24 significant bits, so fraction * 2^24 is a whole number and the cast loses
        // nothing. For base 2 the fraction is 0.5 and exp2 is 2, giving 2^23 with a scale of -22.
        mantissa_ = static_cast<uint32_t>(std::ldexp(fraction, 24));
        scale_ = exp2 - 24;
        // Starts at base^0: the number 1 with shift_ still 0.
        digits_ = {1};
    }

    // The correctly rounded value of base^n for the current n, then advances to n + 1.
    float Next() {
        // Rounding comes before the multiplication, so the first call returns 1. The rounded float
        // is never fed back, which keeps errors from adding up.
        const float result = Rounded();
        Multiply();
        shift_ += scale_;
        return result;
    }

  private:
    // Relies on the top word not being zero. Multiply keeps that true, as it appends a carry just
    // when there is one and the factor is not zero.
    size_t BitLength() const {
        const uint32_t top = digits_.back();
        return (digits_.size() - 1) * 32 + static_cast<size_t>(std::bit_width(top));
    }
    bool Bit(size_t i) const { return (digits_[i / 32] >> (i % 32)) & 1U; }
    // Checks whole words first, then the bits left over: for n = 70 these are words 0 and 1, then
    // bits 64 to 69. Bit n itself is not included.
    bool AnyBitBelow(size_t n) const {
        for (size_t w = 0; w < n / 32; ++w) {
            if (digits_[w] != 0) {
                return true;
            }
        }
        for (size_t i = n / 32 * 32; i < n; ++i) {
            if (Bit(i)) {
                return true;
            }
        }
        return false;
    }

    float Rounded() const {
        const size_t length = BitLength();
        uint64_t top = 0;
        int64_t exponent = shift_;  // value = top * 2^exponent after the cut
        if (length <= 24) {
            for (size_t i = length; i-- > 0;) {
                top = top << 1 | (Bit(i) ? 1 : 0);
            }
        } else {
            const size_t cut = length - 24;
            for (size_t i = length; i-- > cut;) {
                top = top << 1 | (Bit(i) ? 1 : 0);
            }
            // The guard is the highest bit cut off, and sticky tells whether anything below it is
            // set. A guard with no sticky bit is an exact tie, which rounds up only if top is odd,
            // so the result ends even.
            const bool guard = Bit(cut - 1);
            const bool sticky = AnyBitBelow(cut - 1);
            if (guard && (sticky || (top & 1U))) {
                ++top;
            }
            exponent += static_cast<int64_t>(cut);
            // Rounding up 2^24 - 1 gives 2^24, which needs 25 bits; halving it and raising the
            // exponent keeps the value.
            if (top == (1U << 24)) {
                top >>= 1;
                ++exponent;
            }
        }
        while (top >= (1U << 24)) {
            top >>= 1;
            ++exponent;
        }
        // The largest float is (2^24 - 1) * 2^104.
        const int64_t normalised = exponent + std::bit_width(top) - 24;
        // Normalised is the exponent the value would have with a full 24-bit top, so short and
        // long tops meet the same limit.
        if (normalised > 104) {
            return std::numeric_limits<float>::infinity();
        }
        return std::ldexp(static_cast<float>(top), static_cast<int>(exponent));
    }

    // Multiplies word by word from the lowest, passing the upper 32 bits on. A 32-bit word times a
    // 24-bit mantissa plus the carry fits in 64 bits.
    void Multiply() {
        uint64_t carry = 0;
        for (uint32_t& d : digits_) {
            const uint64_t product = static_cast<uint64_t>(d) * mantissa_ + carry;
            d = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            digits_.push_back(static_cast<uint32_t>(carry));
        }
    }

    // The base is mantissa_ * 2^scale_, and the current power is digits_ * 2^shift_, with the
    // lowest word first in digits_.
    uint32_t mantissa_ = 0;
    int scale_ = 0;
    int64_t shift_ = 0;
    std::vector<uint32_t> digits_;
};

struct PowerCase {
    const char* name;
    float base;
    int maxExponent;
};

class PowFExactness : public ::testing::TestWithParam<PowerCase> {};

// Every power the prices and incomes take: tiers 0 to 46 and bought counts far beyond any real game,
// well past the point where the result overflows.
TEST_P(PowFExactness, MatchesExactArithmeticOverEveryExponentUsed) {
    const PowerCase& c = GetParam();
    ExactPower exact(c.base);
    int mismatches = 0;
    bool overflowed = false;
    for (int n = 0; n <= c.maxExponent; ++n) {
        // With a base above 1 every later power overflows too, so the reference is no longer asked
        // and its big integer stops growing.
        const float expected = overflowed ? std::numeric_limits<float>::infinity() : exact.Next();
        overflowed = std::isinf(expected);
        const float actual = Utils::PowF(c.base, static_cast<float>(n));
        // Comparing bits allows no tolerance at all. Every mismatch is counted, but just the first
        // five are printed.
        if (std::bit_cast<uint32_t>(actual) != std::bit_cast<uint32_t>(expected) && ++mismatches <= 5) {
            ADD_FAILURE() << c.name << "^" << n << ": got " << actual << ", exact rounding " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(overflowed) << "the range should reach overflow";
}

// Even the smallest base, about 1.07, passes the largest float at around n = 1311, so 6000 reaches
// overflow in all four rows.
INSTANTIATE_TEST_SUITE_P(Economy, PowFExactness,
                         ::testing::Values(PowerCase{"PriceTier0", Constants::PRICE_MULTIPLIER_TIER1, 6000},
                                           PowerCase{"PriceBought", Constants::PRICE_MULTIPLIER, 6000},
                                           PowerCase{"PriceTier", Constants::BASE_PRICE_MULTIPLIER, 6000},
                                           PowerCase{"Earnings", Constants::EARNINGS_MULTIPLIER, 6000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PowF, KnownValues) {
    EXPECT_EQ(Utils::PowF(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(Utils::PowF(3.1f, 0.0f), 1.0f);
    // The square of the stored 2.1 is about 4.4099996, and the nearest float to that is not the
    // nearest float to 4.41.
    EXPECT_EQ(static_cast<double>(Utils::PowF(Constants::EARNINGS_MULTIPLIER, 2.0f)), 4.4099993705749512);
}

}  // namespace
}  // namespace quorvane
