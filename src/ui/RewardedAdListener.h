#pragma once

#include <string>
#include <string_view>

#include "platform/Ads.h"

namespace quorvane {

// The one way a feature asks for a rewarded ad and learns how it ended: it asks for its own placement,
// and of the finish reports it hears only those of that placement. A finished ad grants the feature's
// reward, then counts for the daily ad task and refreshes the task badge; an ad whose reward the feature
// refuses (today's claim already taken, say) changes nothing.
class RewardedAdListener : public AdListener {
  public:
    // What the player is told when no ad is ready, unless the feature says otherwise.
    static constexpr const char* FAILED_TO_LOAD = "Failed to load the ad";
    // The debug warning of an ad that ended with an error.
    static constexpr const char* AD_ERROR_LOG = "The ad did not finish due to an error.";

    explicit RewardedAdListener(std::string_view placementId) : placement_(placementId) {}
    // Unregisters from the ad service: the feature ends with its scene, the service lives on.
    ~RewardedAdListener() override;
    RewardedAdListener(const RewardedAdListener&) = delete;
    RewardedAdListener& operator=(const RewardedAdListener&) = delete;

    // Registers with the ad service, once however often it is called, until the feature ends.
    void RegisterForAds();
    // Shows the placement's ad if one is ready; otherwise tells the player `notReadyMessage`.
    void RequestAd(const std::string& notReadyMessage = FAILED_TO_LOAD);

    void OnAdFinished(const std::string& placementId, AdResult result) final;

  protected:
    // The feature's reward for a finished ad of its placement; false when the feature's own rules refuse
    // it, having changed nothing.
    virtual bool GrantAdReward() = 0;

  private:
    std::string placement_;
    // The service this listener registered with, or null.
    Ads* registeredWith_ = nullptr;
};

}  // namespace quorvane
