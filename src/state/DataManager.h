#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "online/PlayerName.h"
#include "platform/DateTime.h"
#include "state/Data.h"

namespace quorvane {

class PreferenceStore;

// The single owner of the game state record: loads and repairs it at start, rolls the daily counters
// over, runs the boost times down each frame and saves on quit.
class DataManager : public Component {
  public:
    static DataManager* instance;
    static constexpr const char* FMT = "dd'/'MM'/'yyyy HH:mm:ss";
    static constexpr const char* SAVE_KEY = "save";
    // The longest player name, in characters; a longer stored name is cut to it at load.
    static constexpr int MAX_USERNAME_CHARACTERS = static_cast<int>(PlayerName::MAX_CHARACTERS);
    // The most tiers a catalogue can hold (each tier has its gem price).
    static constexpr int MAX_TIER_COUNT = 47;

    // Length of the object catalogue, which the per-tier arrays follow; set in the scene. 0 (unset) stands
    // for the default catalogue length.
    int32_t tierCount = 0;
    Data data;

    // Set when the stored save could not be read at start: what the player should be told, once.
    std::optional<std::string> loadProblem;

    // Told of every gem change after it is applied (the gem counters count gains in, refresh on spending).
    static inline std::function<void(int32_t amount)> gemsChanged;

    ~DataManager() override;

    // Sets instance and loads the record (the created notice).
    void Awake() override;
    // Runs both boost times down by the frame's duration.
    void Update(float deltaTime) override;
    // Stamps lastOnline and saves (the quit notice).
    void OnApplicationQuit() override;

    void Load();
    void Save();
    void OnNewDay();

    static double GetCoins();
    static void AddCoins(double amount);
    static int32_t GetGems();
    static void AddGems(int32_t amount);
    static void AddGoldenBoxes(int32_t amount);
    static std::vector<int32_t>& GetTiers();
    static int32_t GetHighestTier();
    // Stamps lastOnline with now, unless it already holds a later time (the clock was set back).
    static void SetLastOnline();
    static DateTime GetLastOnline();
    static DateTime GetLastDailyReward();
    static void SetLastDaily();
    static DateTime GetLastSpin();
    static void SetLastSpin();
    int32_t GetTodaySpins() const;
    // Whether a date stamp falls on the clock's current calendar date; an empty or unreadable stamp never
    // does. The one test of "already today" for the day rollover, the wheel, the daily reward and the
    // daily bonus.
    static bool IsToday(const std::string& stamp);
    static bool PremiumRedeemedToday();
    static DateTime GetLastPremiumRedeemed();
    static void SetLastPremiumRedeemed();
    static float GetDoubleDuration();
    static float GetQuintupleDuration();
    static void AddDoubleDuration(float duration);
    static void AddQuintupleDuration(float duration);
    static int32_t GetTutorialStage();
    static void GoToNextTutorialStage();
    static int32_t GetTodayMerged();
    static void IncrementTodayMerges();
    static void SetTodayMergesRedeemed();
    static int32_t GetTodayAdsWatched();
    static void IncrementTodayAds();
    static void SetTodayAdsRedeemed();
    // Pieces of `tier` bought so far; 0 for a tier the record's list does not reach (or without the list).
    static int32_t GetTimesBoughtTier(int32_t tier);
    static int32_t GetTimesReceivedTier(int32_t level);
    static void IncrementLevelMerge(int32_t level);
    static void ResetAchievementProgress(int32_t level);
    static int32_t GetTaskTierRedeemed(int32_t level);
    static void IncrementAchievementLevel(int32_t level);
    static double GetEarnings();
    static std::string GetUsername();
    static void UpdateUsername(const std::string& newUsername);

    // a + b, held at the ends of the 32-bit range instead of wrapping.
    static int32_t SaturatedSum(int32_t a, int32_t b);
    // What in a record lies beyond what the load keeps: a name longer than the limit, a list of more spots or
    // tiers than a board or a catalogue can have; empty when there is nothing. (Amounts that are not numbers
    // and counts below zero are repaired by the load instead.)
    static std::string OutOfLimits(const Data& record);

  private:
    static Data& D() { return instance->data; }
    int CatalogueLength() const;
    Data LoadStoredRecord();
    // Stores text under a key of its own that no save writes (once: a text kept before keeps its key);
    // returns that key.
    static std::string KeepAside(PreferenceStore& store, const std::string& text);
    void RepairTierArrays(int n);
    void KeepWithinBounds(int n);
    void RepairAmounts();
    // A saved name the leaderboard would refuse (PlayerName) is replaced by a new game's name, and the
    // log says why; a name only too long is cut to the limit first.
    void RepairUsername();
    // A new game's name: "Player_" and six random digits.
    static std::string DefaultUsername();
};

}  // namespace quorvane
