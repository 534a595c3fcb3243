#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// The player's whole progress. Fields stay in this order: it is the member order of the saved record.
// Per-spot lists always hold twelve entries; per-tier arrays may be absent in an old or foreign record
// until DataManager::Load repairs them.
class Data {
  public:
    static constexpr int SPOT_COUNT = 12;
    // A per-spot list's entry for a spot that holds no such thing (no piece, no box, no golden box).
    static constexpr int32_t EMPTY_SPOT = -1;
    static constexpr int DEFAULT_TIER_COUNT = 30;
    static constexpr int FIELD_COUNT = 29;

    // The values of a new game.
    Data();

    double coins = 10000;
    int32_t gems = 20;
    int32_t highestTier = 0;
    std::string lastOnline;
    std::vector<int32_t> tiersOwned;
    std::vector<bool> specialsOwned;
    std::optional<std::vector<int32_t>> tiersBought;
    std::vector<int32_t> boxesOnBoard;
    int32_t pendingGoldenBoxes = 0;
    std::vector<int32_t> goldenBoxesOnBoard;
    float doubleRewardDuration = 0;
    float quintupleRewardDuration = 0;
    std::string lastDailyRewardRedeemed;
    int32_t dailyRewardStreak = 0;
    std::string lastSpinRedeemed;
    std::string lastPremiumRedeemed;
    int32_t tutorialStage = 0;
    int32_t spinsToday = 0;
    bool soundOn = true;
    bool musicOn = true;
    bool unlimitedMoney = false;
    int32_t mergedToday = 0;
    bool mergeTaskRedeemed = false;
    int32_t watchedAdsToday = 0;
    bool adsTaskRedeemed = false;
    std::optional<std::vector<int32_t>> tierAmountGotCount;
    std::optional<std::vector<int32_t>> tierTaskRedeemed;
    double earnings = 0;
    std::string username;

    // A record with every field at zero, false, empty or absent: what a stream fills in member by member.
    static Data Blank();

    bool operator==(const Data&) const = default;
};

}  // namespace quorvane
