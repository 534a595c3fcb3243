#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "state/Data.h"

namespace quorvane::test {

// A record from the middle of a game: a busy board, boosts running, every stamp set.
inline Data MidGameRecord() {
    Data d;
    d.coins = 123456789.125;
    d.gems = 345;
    d.highestTier = 17;
    d.lastOnline = "05/03/2024 17:04:09";
    constexpr int32_t NONE = Data::EMPTY_SPOT;
    d.tiersOwned = {17, 16, NONE, 3, 15, 15, NONE, NONE, 2, 9, 11, 0};
    d.specialsOwned = {true, false, false, false, true, false, false, false, false, false, false, false};
    d.tiersBought = std::vector<int32_t>{41, 37, 30, 22, 18, 12, 9, 7, 5, 4, 3, 2, 1, 1, 0,
                                         0,  0,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The other spots hold no box, as in a new game.
    d.boxesOnBoard[2] = 4;
    d.pendingGoldenBoxes = 2;
    d.goldenBoxesOnBoard[6] = 6;
    d.doubleRewardDuration = 912.7f;
    d.quintupleRewardDuration = 0.1f;
    d.lastDailyRewardRedeemed = "04/03/2024 08:00:00";
    d.dailyRewardStreak = 4;
    d.lastSpinRedeemed = "05/03/2024 16:59:59";
    d.lastPremiumRedeemed = "05/03/2024 07:12:00";
    d.tutorialStage = 9;
    d.spinsToday = 3;
    d.musicOn = false;
    d.mergedToday = 58;
    d.mergeTaskRedeemed = true;
    d.watchedAdsToday = 6;
    d.tierAmountGotCount = std::vector<int32_t>{12, 9, 7, 5, 4, 3, 3, 2, 1, 1, 1, 0, 0, 0, 0,
                                                0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    d.tierTaskRedeemed = std::vector<int32_t>{3, 3, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    d.earnings = 9.87654321e15;
    d.username = "Player_482913";
    return d;
}

// Numbers at their limits, texts that need escaping, absent and empty arrays.
inline Data ExtremeRecord() {
    Data d = Data::Blank();
    d.coins = std::numeric_limits<double>::quiet_NaN();
    d.earnings = -0.0;
    d.doubleRewardDuration = std::numeric_limits<float>::infinity();
    d.quintupleRewardDuration = -std::numeric_limits<float>::infinity();
    d.gems = std::numeric_limits<int32_t>::min();
    d.highestTier = std::numeric_limits<int32_t>::max();
    d.pendingGoldenBoxes = -1;
    d.tiersOwned = {std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max()};
    d.specialsOwned = {true};
    d.tierAmountGotCount = std::vector<int32_t>{};
    d.tierTaskRedeemed = std::vector<int32_t>{std::numeric_limits<int32_t>::max()};
    d.unlimitedMoney = true;
    d.lastOnline = "quote\" back\\slash \t\n";
    d.username = "Zoë 名前 🎮";
    return d;
}

// A name far longer than any the game makes, mixing scripts and characters outside the BMP.
inline std::string LongName() {
    std::string name;
    for (int i = 0; name.size() < 70000; ++i)
        name += "Ünïcødé-名前-🎮𝄞-" + std::to_string(i) + " ";
    return name;
}

}  // namespace quorvane::test
