/*
 * Tests the random source for repeatability, for its bounds and for an even spread. Nearly all
 * tests use a fixed seed, so the statistical checks give the same result on each run with the same
 * generator. Whole numbers exclude the top of their range while floats may reach it, and the two
 * treat reversed bounds differently.
 */
#include "platform/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace quorvane {
namespace {

TEST(SeededRandomTest, TheSameSeedGivesTheSameDraws) {
    SeededRandom a(42), b(42), c(43);
    std::vector<int32_t> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Range(0, 1000000));
        fromB.push_back(b.Range(0, 1000000));
        fromC.push_back(c.Range(0, 1000000));
        // Whole and float draws are mixed, so the two sources must stay in step across both kinds.
        EXPECT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
        // Drawn and thrown away so that c makes the same sequence of calls as the others and
        // differs only by its seed.
        c.Range(0.0f, 1.0f);
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    EXPECT_EQ(a.Seed(), 42u);
}

TEST(SeededRandomTest, UnseededSourcesStartFromDifferentSeeds) {
    // Two 32-bit seeds from the entropy source agree about once in four billion runs.
    SeededRandom a, b;
    EXPECT_NE(a.Seed(), b.Seed());
    // A run that picked its own seed can be replayed from the seed it reports.
    SeededRandom replay(a.Seed());
    EXPECT_EQ(a.Range(0, INT32_MAX), replay.Range(0, INT32_MAX));
}

struct IntRangeCase {
    const char* name;
    int32_t min, max;
};

class IntRangeTest : public testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRangeTest, StaysInsideTheRange) {
    const IntRangeCase& c = GetParam();
    SeededRandom random(7);
    for (int i = 0; i < 20000; ++i) {
        const int32_t v = random.Range(c.min, c.max);
        // An empty or reversed range gives its minimum: both 5 to 5 and 5 to 3 return 5.
        if (c.max <= c.min) {
            ASSERT_EQ(v, c.min);
        } else {
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
}

// Whole spans 2^32 - 1, too wide for a signed 32-bit difference. The end rows have just two
// possible values each, right at the limits of the type.
INSTANTIATE_TEST_SUITE_P(
    Table, IntRangeTest,
    testing::Values(IntRangeCase{"Single", 5, 6}, IntRangeCase{"Empty", 5, 5}, IntRangeCase{"Reversed", 5, 3},
                    IntRangeCase{"Negative", -10, -3}, IntRangeCase{"AcrossZero", -3, 3},
                    IntRangeCase{"Name", 100000, 1000000}, IntRangeCase{"Whole", INT32_MIN, INT32_MAX},
                    IntRangeCase{"TopEnd", INT32_MAX - 2, INT32_MAX},
                    IntRangeCase{"BottomEnd", INT32_MIN, INT32_MIN + 2}),
    [](const testing::TestParamInfo<IntRangeCase>& info) { return std::string(info.param.name); });

TEST(SeededRandomTest, WholeNumbersAreEvenlySpread) {
    SeededRandom random(3);
    std::map<int32_t, int> counts;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        ++counts[random.Range(-2, 4)];
    }
    // Six values can come up, from -2 to 3. One that was never drawn would have no entry and so
    // escape the loop below.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [value, count] : counts) {
        // 10000 expected; five standard deviations is about 450.
        EXPECT_NEAR(count, draws / 6, 500) << value;
    }
}

TEST(SeededRandomTest, HugeSpansReachBothHalves) {
    // A span above 2^31 must not be folded into the lower half.
    SeededRandom random(11);
    int low = 0, high = 0;
    for (int i = 0; i < 10000; ++i) {
        (random.Range(INT32_MIN, INT32_MAX) < 0 ? low : high)++;
    }
    // An even split of 10000 draws has a standard deviation of 50, so 300 allows six of them.
    EXPECT_NEAR(low, 5000, 300);
    EXPECT_NEAR(high, 5000, 300);
}

TEST(SeededRandomTest, FloatsStayInsideTheClosedRangeAndSpreadEvenly) {
    SeededRandom random(5);
    double sum = 0;
    int lowQuarter = 0;
    for (int i = 0; i < 40000; ++i) {
        const float v = random.Range(-1.0f, 3.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 3.0f);
        sum += v;
        lowQuarter += v < 0.0f ? 1 : 0;
    }
    EXPECT_NEAR(sum / 40000, 1.0, 0.03);
    // The values below zero are one unit of a range four wide, so a quarter of 40000 is expected.
    EXPECT_NEAR(lowQuarter, 10000, 450);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        // Reversed float bounds are taken as the same range turned round, unlike whole numbers,
        // which would give the first bound.
        const float v = random.Range(3.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
    }
}

}  // namespace
}  // namespace quorvane
