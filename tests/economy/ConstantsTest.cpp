#include <gtest/gtest.h>

#include <numeric>
#include <type_traits>

#include "economy/Constants.h"

namespace quorvane {
namespace {

template <typename T, typename U>
constexpr bool SameType(const U&) {
    return std::is_same_v<std::remove_cv_t<U>, T>;
}

TEST(Constants, ScalarsHaveTheirWidthsAndValues) {
    static_assert(SameType<float>(Constants::EARNINGS_BASE) && Constants::EARNINGS_BASE == 5.0f);
    static_assert(SameType<float>(Constants::EARNINGS_MULTIPLIER) && Constants::EARNINGS_MULTIPLIER == 2.1f);
    static_assert(SameType<float>(Constants::EARNINGS_RATE) && Constants::EARNINGS_RATE == 3.0f);
    static_assert(SameType<float>(Constants::EARNINGS_OFFLINE_MAX_HOURS));
    static_assert(SameType<float>(Constants::BOX_DROPPING_RATE) && Constants::BOX_DROPPING_RATE == 20.0f);
    static_assert(SameType<float>(Constants::BASE_PRICE_MULTIPLIER));
    static_assert(SameType<int32_t>(Constants::BASE_PRICE_TIER1) && Constants::BASE_PRICE_TIER1 == 100);
    static_assert(SameType<int32_t>(Constants::BASE_PRICE_TIER2) && Constants::BASE_PRICE_TIER2 == 1500);
    static_assert(SameType<float>(Constants::PRICE_MULTIPLIER) &&
                  SameType<float>(Constants::PRICE_MULTIPLIER_TIER1));
    static_assert(SameType<int32_t>(Constants::DOUBLE_REWARD_MAX) &&
                  SameType<float>(Constants::DOUBLE_REWARD_SECONDS));
    static_assert(SameType<int32_t>(Constants::DOUBLE_REWARD_PRICE) && Constants::DOUBLE_REWARD_PRICE == 5);
    static_assert(SameType<float>(Constants::PREMIUM_EARNINGS_MULTIPLIER) &&
                  Constants::PREMIUM_EARNINGS_MULTIPLIER == 1.5f);
    static_assert(SameType<float>(Constants::PREMIUM_OFFLINE_MULTIPLIER) &&
                  Constants::PREMIUM_OFFLINE_MULTIPLIER == 2.0f);
    static_assert(SameType<int32_t>(Constants::PREMIUM_GOLDEN_BOXES_DAILY) &&
                  Constants::PREMIUM_GOLDEN_BOXES_DAILY == 10);
    static_assert(SameType<int32_t>(Constants::PREMIUM_GEMS_DAILY) && Constants::PREMIUM_GEMS_DAILY == 20);
    static_assert(SameType<float>(Constants::SPECIAL_PHONE_CHANCE) &&
                  Constants::SPECIAL_PHONE_CHANCE == 1.0f);
    static_assert(SameType<float>(Constants::SPECIAL_PHONE_MULTIPLIER) &&
                  Constants::SPECIAL_PHONE_MULTIPLIER == 5.0f);
    static_assert(SameType<int32_t>(Constants::TASKS_DAILY_MERGE_REQUIRED) &&
                  Constants::TASKS_DAILY_MERGE_REQUIRED == 30);
    static_assert(SameType<int32_t>(Constants::TASKS_DAILY_MERGE_REWARD) &&
                  Constants::TASKS_DAILY_MERGE_REWARD == 5);
    static_assert(SameType<int32_t>(Constants::TASKS_WATCH_ADS_REQUIRED) &&
                  Constants::TASKS_WATCH_ADS_REQUIRED == 3);
    static_assert(SameType<int32_t>(Constants::TASKS_DAILY_ADS_REWARD) &&
                  Constants::TASKS_DAILY_ADS_REWARD == 5);

    // The decimal constants are the nearest single-precision values, not the doubles.
    EXPECT_EQ(static_cast<double>(Constants::BASE_PRICE_MULTIPLIER), 3.0999999046325684);
    EXPECT_EQ(static_cast<double>(Constants::EARNINGS_MULTIPLIER), 2.0999999046325684);
    EXPECT_EQ(static_cast<double>(Constants::PRICE_MULTIPLIER), 1.1799999475479126);
    EXPECT_EQ(static_cast<double>(Constants::PRICE_MULTIPLIER_TIER1), 1.0700000524520874);

    // The derived figures other parts of the game quote.
    EXPECT_EQ(Constants::EARNINGS_BASE * Constants::EARNINGS_RATE, 15.0f);
    EXPECT_EQ(Constants::DOUBLE_REWARD_MAX * Constants::DOUBLE_REWARD_SECONDS, 1800.0f);
    EXPECT_EQ(Constants::EARNINGS_OFFLINE_MAX_HOURS * 3600.0f, 10800.0f);
}

TEST(Constants, TablesHoldTheirEntriesInOrder) {
    EXPECT_EQ(Constants::NumbersSuffix[0], "");
    const char* expectedSuffixes[] = {"K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff",
                                      "gg", "hh", "ii", "jj", "kk", "ll", "mm", "nn", "oo", "pp",
                                      "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};
    for (size_t i = 1; i < Constants::NumbersSuffix.size(); ++i) {
        EXPECT_EQ(Constants::NumbersSuffix[i], expectedSuffixes[i - 1]) << "power " << i;
    }

    EXPECT_EQ(Constants::BOX_AUTOMATIC_TIERS_DROPPING,
              (std::array<int32_t, 20>{1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 9, 10}));
    EXPECT_EQ(Constants::BASE_GEM_PRICES,
              (std::array<int32_t, 47>{1,    2,    2,    3,    3,    4,    4,    5,    5,    6,    7,    8,
                                       9,    10,   12,   15,   20,   30,   50,   80,   120,  170,  230,  300,
                                       380,  470,  570,  680,  800,  930,  1070, 1220, 1380, 1550, 1730, 1920,
                                       2120, 2330, 2550, 2780, 3020, 3270, 3530, 3800, 4080, 4370, 4670}));
    EXPECT_EQ(Constants::DAILY_REWARDS_GEMS, (std::array<int32_t, 7>{5, 10, 10, 10, 15, 15, 20}));
    EXPECT_EQ(Constants::TASKS_LEVELS, (std::array<int32_t, 7>{4, 7, 11, 15, 19, 23, 27}));
    EXPECT_EQ(Constants::TASKS_REQUIRED, (std::array<int32_t, 5>{5, 10, 20, 50, 100}));
    const std::array<std::array<int32_t, 4>, 7> rewards = {
        {{2, 2, 3, 3}, {2, 3, 3, 4}, {2, 3, 4, 4}, {3, 3, 4, 4}, {3, 4, 4, 5}, {5, 5, 6, 6}, {5, 6, 6, 7}}};
    EXPECT_EQ(Constants::TASKS_REWARDS, rewards);
    EXPECT_EQ(Constants::FEATURES_LEVEL_REQUIRED, (std::array<int32_t, 3>{6, 8, 9}));
}

}  // namespace
}  // namespace quorvane
