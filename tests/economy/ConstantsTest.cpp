/*
 * Pins the types of the economy constants at compile time and some of their values at run time. A
 * wrong type or table length stops the build through static_assert, while a wrong value fails the
 * test run. The types matter as much as the values, because a factor widened to double would round
 * differently in the price and income formulas.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "economy/Constants.h"

namespace quorvane {
namespace {

// T is named by the caller and U is deduced from the argument, so SameType<float>(1.0) is false
// because U is double. Taking a reference keeps arrays from decaying, and the parameter stays
// unnamed because its type alone decides the result.
template <typename T, typename U>
constexpr bool SameType(const U&) {
    return std::is_same_v<std::remove_cv_t<U>, T>;
}

// The widths the formulas compute in: single precision for rates and factors, 32 bits for counts and
// prices. The values themselves are checked where the formulas use them.
TEST(Constants, ScalarsHaveTheirWidths) {
    static_assert(SameType<float>(Constants::EARNINGS_BASE));
    static_assert(SameType<float>(Constants::EARNINGS_MULTIPLIER));
    static_assert(SameType<float>(Constants::EARNINGS_RATE));
    static_assert(SameType<float>(Constants::EARNINGS_OFFLINE_MAX_HOURS));
    static_assert(SameType<float>(Constants::BOX_DROPPING_RATE));
    static_assert(SameType<float>(Constants::BASE_PRICE_MULTIPLIER));
    static_assert(SameType<int32_t>(Constants::BASE_PRICE_TIER1));
    static_assert(SameType<int32_t>(Constants::BASE_PRICE_TIER2));
    static_assert(SameType<float>(Constants::PRICE_MULTIPLIER));
    static_assert(SameType<float>(Constants::PRICE_MULTIPLIER_TIER1));
    static_assert(SameType<int32_t>(Constants::DOUBLE_REWARD_MAX));
    static_assert(SameType<float>(Constants::DOUBLE_REWARD_SECONDS));
    static_assert(SameType<int32_t>(Constants::DOUBLE_REWARD_PRICE));
    static_assert(SameType<float>(Constants::PREMIUM_EARNINGS_MULTIPLIER));
    static_assert(SameType<float>(Constants::PREMIUM_OFFLINE_MULTIPLIER));
    static_assert(SameType<int32_t>(Constants::PREMIUM_GOLDEN_BOXES_DAILY));
    static_assert(SameType<int32_t>(Constants::PREMIUM_GEMS_DAILY));
    static_assert(SameType<float>(Constants::SPECIAL_PHONE_CHANCE));
    static_assert(SameType<float>(Constants::SPECIAL_PHONE_MULTIPLIER));
    static_assert(SameType<int32_t>(Constants::TASKS_DAILY_MERGE_REQUIRED));
    static_assert(SameType<int32_t>(Constants::TASKS_DAILY_MERGE_REWARD));
    static_assert(SameType<int32_t>(Constants::TASKS_WATCH_ADS_REQUIRED));
    static_assert(SameType<int32_t>(Constants::TASKS_DAILY_ADS_REWARD));

    // The decimal constants are the nearest single-precision values, not the doubles.
    EXPECT_EQ(static_cast<double>(Constants::BASE_PRICE_MULTIPLIER), 3.0999999046325684);
    // Widening a float to double is exact, so the long literal is the stored value itself. A
    // constant declared as the double 2.1 would fail here.
    EXPECT_EQ(static_cast<double>(Constants::EARNINGS_MULTIPLIER), 2.0999999046325684);
    EXPECT_EQ(static_cast<double>(Constants::PRICE_MULTIPLIER), 1.1799999475479126);
    EXPECT_EQ(static_cast<double>(Constants::PRICE_MULTIPLIER_TIER1), 1.0700000524520874);

    // The derived figures other parts of the game quote.
    EXPECT_EQ(Constants::EARNINGS_BASE * Constants::EARNINGS_RATE, 15.0f);
    EXPECT_EQ(Constants::DOUBLE_REWARD_MAX * Constants::DOUBLE_REWARD_SECONDS, 1800.0f);
    // The limit is held in hours: 3 hours times 3600 gives the 10800 seconds.
    EXPECT_EQ(Constants::EARNINGS_OFFLINE_MAX_HOURS * 3600.0f, 10800.0f);
}

// The length is part of a std::array's type, so adding or dropping one entry breaks the build
// here. The 47 gem prices match tiers 0 to 46, and the 31 suffixes are the first entry, four named
// ones and 26 letter pairs.
TEST(Constants, TablesHaveTheirWidthsAndLengths) {
    static_assert(SameType<std::array<std::string_view, 31>>(Constants::NumbersSuffix));
    static_assert(SameType<std::array<int32_t, 20>>(Constants::BOX_AUTOMATIC_TIERS_DROPPING));
    static_assert(SameType<std::array<int32_t, 47>>(Constants::BASE_GEM_PRICES));
    static_assert(SameType<std::array<int32_t, 7>>(Constants::DAILY_REWARDS_GEMS));
    static_assert(SameType<std::array<int32_t, 7>>(Constants::TASKS_LEVELS));
    static_assert(SameType<std::array<int32_t, 5>>(Constants::TASKS_REQUIRED));
    static_assert(SameType<std::array<std::array<int32_t, 4>, 7>>(Constants::TASKS_REWARDS));
    static_assert(SameType<std::array<int32_t, 3>>(Constants::FEATURES_LEVEL_REQUIRED));
}

// The suffixes follow their rule: none below a thousand, K M B T, then the doubled letters aa to zz.
TEST(Constants, SuffixesGoByPowersOfAThousand) {
    EXPECT_EQ(Constants::NumbersSuffix[0], "");
    const std::array<std::string_view, 4> named = {"K", "M", "B", "T"};
    // The index is the power of a thousand, so K sits at 1 and T at 4.
    for (size_t i = 0; i < named.size(); ++i) {
        EXPECT_EQ(Constants::NumbersSuffix[i + 1], named[i]) << "power " << i + 1;
    }
    // Index 5 gives 'a' + 0, hence "aa" for 10^15, and the last index, 30, gives 'a' + 25, hence
    // "zz" for 10^90.
    for (size_t i = 5; i < Constants::NumbersSuffix.size(); ++i) {
        EXPECT_EQ(Constants::NumbersSuffix[i], std::string(2, static_cast<char>('a' + i - 5)))
            << "power " << i;
    }
}

}  // namespace
}  // namespace quorvane
