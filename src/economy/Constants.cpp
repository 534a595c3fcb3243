/*
 * Holds the values of the lookup tables for drops, prices, rewards and unlock levels. Readers pick
 * entries by position, so inserting or reordering one changes the meaning of those after it.
 */
#include "economy/Constants.h"

namespace quorvane {

// Every table below is a literal, so it is constant-initialised: ready before any code runs and never
// written afterwards.

const std::array<std::string_view, 31> Constants::NumbersSuffix = {
    "",   "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
    "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};

// A highestTier of 7 reads 3: an ordinary box then drops tier 2 and a golden one tier 3. From 20
// on, Utils uses a formula that continues from the last entry.
const std::array<int32_t, 20> Constants::BOX_AUTOMATIC_TIERS_DROPPING = {1, 1, 1, 1, 1, 2, 2, 3, 3, 4,
                                                                         4, 5, 5, 6, 6, 7, 7, 8, 9, 10};

// Utils indexes this by tier without a range check, so the tier must lie between 0 and 46.
const std::array<int32_t, 47> Constants::BASE_GEM_PRICES = {
    1,    2,    2,    3,    3,    4,    4,    5,    5,    6,    7,    8,    9,    10,   12,   15,
    20,   30,   50,   80,   120,  170,  230,  300,  380,  470,  570,  680,  800,  930,  1070, 1220,
    1380, 1550, 1730, 1920, 2120, 2330, 2550, 2780, 3020, 3270, 3530, 3800, 4080, 4370, 4670};

const std::array<int32_t, 7> Constants::DAILY_REWARDS_GEMS = {5, 10, 10, 10, 15, 15, 20};

const std::array<int32_t, 7> Constants::TASKS_LEVELS = {4, 7, 11, 15, 19, 23, 27};

const std::array<int32_t, 5> Constants::TASKS_REQUIRED = {5, 10, 20, 50, 100};

const std::array<std::array<int32_t, 4>, 7> Constants::TASKS_REWARDS = {{
    {2, 2, 3, 3},
    {2, 3, 3, 4},
    {2, 3, 4, 4},
    {3, 3, 4, 4},
    {3, 4, 4, 5},
    {5, 5, 6, 6},
    {5, 6, 6, 7},
}};

const std::array<int32_t, 3> Constants::FEATURES_LEVEL_REQUIRED = {6, 8, 9};

}  // namespace quorvane
