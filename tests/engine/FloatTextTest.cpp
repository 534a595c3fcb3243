/*
 * Compares the digit-based number writer with std::to_chars, string against string, in shortest,
 * scientific and one-decimal form. A fixed list covers the extremes and the places where the
 * notation changes, and a long seeded run covers the values between them.
 */
#include "engine/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace quorvane {
namespace {

// What the standard library writes; the routine on libfmt's digits (the browser build's) must agree.
template <typename T, typename... Format>
std::string Standard(T value, Format... format) {
    // Large enough for the longest text asked for: the biggest double in fixed form has 309 digits
    // before the point.
    char buffer[400];
    // Without format arguments this picks the shortest text that reads back as the same value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    // std::to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

TEST(FloatTextTest, ByDigitsAgreesWithTheStandardOnTheEdges) {
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            1e15,
                            1e16,
                            1e17,
                            1e21,
                            1e22,
                            1e-4,
                            1e-5,
                            1e-7,
                            123456789012345680.0,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            9007199254740993.0,
                            1234.5,
                            0.05,
                            2.5e-3,
                            -7.25,
                            100,
                            1e100,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double v : edges) {
        EXPECT_EQ(FloatText::ShortestByDigits(v), Standard(v)) << v;
        // Floats need their own check, since their shortest digits differ: 0.1f widened to double
        // would print as 0.10000000149011612.
        EXPECT_EQ(FloatText::ShortestByDigits(static_cast<float>(v)), Standard(static_cast<float>(v))) << v;
        EXPECT_EQ(FloatText::ScientificByDigits(v, 14), Standard(v, std::chars_format::scientific, 14)) << v;
        EXPECT_EQ(FloatText::FixedByDigits(v, 1), Standard(v, std::chars_format::fixed, 1)) << v;
    }
}

TEST(FloatTextTest, ByDigitsAgreesWithTheStandardOnRandomBits) {
    // Random bit patterns reach every exponent; whole and tenth values are what the game writes most.
    std::mt19937_64 random(3);
    // The fixed seed lets the same build repeat a failure at the printed index.
    for (int i = 0; i < 200000; ++i) {
        const uint64_t bits = random();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        // The cast to int comes before the subtraction, which would wrap in unsigned arithmetic.
        if (i % 3 == 1)
            d = std::ldexp(static_cast<double>(random() % 1000000), static_cast<int>(random() % 120) - 60);
        if (i % 3 == 2)
            d = std::round(static_cast<double>(random() % 100000000000) * std::pow(10.0, random() % 12)) / 10;
        const auto low = static_cast<uint32_t>(bits);
        float f = 0;
        std::memcpy(&f, &low, sizeof f);
        // NaN is left out because its spelling is not uniform; infinities stay in.
        if (std::isnan(d) || std::isnan(f))
            continue;
        ASSERT_EQ(FloatText::ShortestByDigits(d), Standard(d)) << i;
        ASSERT_EQ(FloatText::ShortestByDigits(f), Standard(f)) << i;
        ASSERT_EQ(FloatText::ScientificByDigits(d, 14), Standard(d, std::chars_format::scientific, 14)) << i;
        // Keeps the fixed texts short; larger values are covered by the edge list.
        if (std::fabs(d) < 1e30) {
            ASSERT_EQ(FloatText::FixedByDigits(d, 1), Standard(d, std::chars_format::fixed, 1)) << i;
        }
    }
}

}  // namespace
}  // namespace quorvane
