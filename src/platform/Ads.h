#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// How a shown rewarded ad ended.
enum class AdResult { Failed = 0, Skipped = 1, Finished = 2 };

// The game's rewarded-ad placements, each owned by the feature that grants its reward.
struct AdPlacement {
    // The ad button of the offline earnings panel: three times the offline amount.
    static constexpr std::string_view OFFLINE_EARNINGS_MULTIPLY = "offlineEarningsMultiply";
    // The ad button of the income boost panel: 180 seconds of double income.
    static constexpr std::string_view DOUBLE_REWARD = "doubleReward";
    // The ad button of the daily reward panel: the day's gems, doubled.
    static constexpr std::string_view DAILY_REWARD_DOUBLE = "dailyRewardDouble";
    // The spin-for-ad button of the wheel: one turn.
    static constexpr std::string_view SPIN = "spinPlacement";
    // The ad button of the present reward panel: the present's reward.
    static constexpr std::string_view PRESENT_REWARD = "presentReward";
};

// The reports of the ad service to a feature. Every registered listener hears every report, so a listener
// ignores those of other placements. Reports arrive on the main thread, between frames.
class AdListener {
  public:
    virtual ~AdListener() = default;
    // An ad has loaded and can be shown.
    virtual void OnAdReady(const std::string& placementId) { (void)placementId; }
    // Loading or showing went wrong; no ad is ready.
    virtual void OnAdError(const std::string& message) { (void)message; }
    // The ad of that placement now covers the screen.
    virtual void OnAdStart(const std::string& placementId) { (void)placementId; }
    // The ad of that placement has ended with `result`.
    virtual void OnAdFinished(const std::string& placementId, AdResult result) = 0;
};

// The rewarded-ad service.
class Ads {
  public:
    virtual ~Ads() = default;
    // Starts the service; called once per run, before any other operation.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // Whether an ad can be shown now.
    virtual bool IsReady() const = 0;
    // The same answer, asked only for how the ad buttons look (waiting while no ad is ready): not one of the
    // calls the game's rules make, so services that record the calls leave it out.
    virtual bool IsReadyForLooks() const = 0;
    // Shows a full-screen ad for the placement; its end is reported to every listener with the same id.
    virtual void Show(const std::string& placementId) = 0;
    // Registers a listener until it is removed; it must be removed before it is destroyed.
    virtual void AddListener(AdListener* listener) = 0;
    // Unregisters a listener: it hears no further report. One never registered is ignored.
    virtual void RemoveListener(AdListener* listener) = 0;
};

// One call the game made to the ad service, as the test double and the headless runner report it.
struct AdCall {
    // "initialize", "isReady", "show", "addListener" or "removeListener".
    std::string operation;
    // The placement shown; empty for the other operations.
    std::string placement;

    bool operator==(const AdCall&) const = default;
};

}  // namespace quorvane
