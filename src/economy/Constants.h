#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorvane {

// The game's tuning numbers: income, prices, box drops, boosts, daily rewards, tasks and feature levels,
// plus the suffixes that shorten large numbers. Nothing changes them at run time.
class Constants {
  public:
    // Coins per second of a tier-0 piece before multipliers.
    static constexpr float EARNINGS_BASE = 5.0f;
    // Income growth per tier: a piece of tier t earns EARNINGS_BASE x 2.1^t.
    static constexpr float EARNINGS_MULTIPLIER = 2.1f;
    // Seconds between coin pops of a piece without boost; one step of the offline computation.
    static constexpr float EARNINGS_RATE = 3.0f;
    // Longest absence paid as offline earnings, in hours.
    static constexpr float EARNINGS_OFFLINE_MAX_HOURS = 3.0f;
    // Seconds between automatic box drops.
    static constexpr float BOX_DROPPING_RATE = 20.0f;
    // Coin price growth from one tier to the next (tiers 1 and up).
    static constexpr float BASE_PRICE_MULTIPLIER = 3.1f;
    // Base coin price of tier 0.
    static constexpr int32_t BASE_PRICE_TIER1 = 100;
    // Base coin price of tier 1.
    static constexpr int32_t BASE_PRICE_TIER2 = 1500;
    // Coin price growth per piece of the same tier already bought (tiers 1 and up).
    static constexpr float PRICE_MULTIPLIER = 1.18f;
    // Coin price growth per tier-0 piece already bought.
    static constexpr float PRICE_MULTIPLIER_TIER1 = 1.07f;
    // Double-income periods that fit under the boost cap (10 x 180 s = 1800 s).
    static constexpr int32_t DOUBLE_REWARD_MAX = 10;
    // Seconds of double income per gem buy or finished ad.
    static constexpr float DOUBLE_REWARD_SECONDS = 180.0f;
    // Gems per double-income buy.
    static constexpr int32_t DOUBLE_REWARD_PRICE = 5;
    // Factor on every income per second and every coin pop.
    static constexpr float PREMIUM_EARNINGS_MULTIPLIER = 1.5f;
    // Factor on offline earnings.
    static constexpr float PREMIUM_OFFLINE_MULTIPLIER = 2.0f;
    // Golden boxes of the daily bonus.
    static constexpr int32_t PREMIUM_GOLDEN_BOXES_DAILY = 10;
    // Gems of the daily bonus.
    static constexpr int32_t PREMIUM_GEMS_DAILY = 20;
    // Chance in percent that a merge below a new highest tier makes the piece special.
    static constexpr float SPECIAL_PHONE_CHANCE = 1.0f;
    // Income factor of a special piece.
    static constexpr float SPECIAL_PHONE_MULTIPLIER = 5.0f;
    // Merges needed for the daily merge task.
    static constexpr int32_t TASKS_DAILY_MERGE_REQUIRED = 30;
    // Gems for the daily merge task.
    static constexpr int32_t TASKS_DAILY_MERGE_REWARD = 5;
    // Finished rewarded ads needed for the daily ad task.
    static constexpr int32_t TASKS_WATCH_ADS_REQUIRED = 3;
    // Gems for the daily ad task.
    static constexpr int32_t TASKS_DAILY_ADS_REWARD = 5;

    // Suffixes of shortened numbers, indexed by the power of 1000; index 0 is the empty text.
    static const std::array<std::string_view, 31> NumbersSuffix;
    // Tier (counted from 1) of automatically dropped boxes, indexed by highestTier 0 to 19.
    static const std::array<int32_t, 20> BOX_AUTOMATIC_TIERS_DROPPING;
    // Gem price of tiers 0 to 46.
    static const std::array<int32_t, 47> BASE_GEM_PRICES;
    // Gems of the daily reward for streak days 0 to 6.
    static const std::array<int32_t, 7> DAILY_REWARDS_GEMS;
    // Player levels (tier + 1) that have achievements.
    static const std::array<int32_t, 7> TASKS_LEVELS;
    // Pieces of a tier to receive, indexed by the achievement step already claimed.
    static const std::array<int32_t, 5> TASKS_REQUIRED;
    // Achievement gems by reward row and achievement step.
    static const std::array<std::array<int32_t, 4>, 7> TASKS_REWARDS;
    // Player level unlocking the spin wheel, the daily rewards and the tasks, in that order.
    static const std::array<int32_t, 3> FEATURES_LEVEL_REQUIRED;
};

}  // namespace quorvane
