/*
 * Carries a feature's ad request to the platform's ad service and turns the finish report into a
 * reward. RequestAd registers before it shows the ad; the report arrives in OnAdFinished, which
 * asks the subclass through GrantAdReward.
 */
#include "ui/RewardedAdListener.h"

#include "platform/Log.h"
#include "platform/Platform.h"
#include "rewards/TasksManager.h"
#include "state/DataManager.h"
#include "ui/InfoPanel.h"

namespace quorvane {

namespace {

Ads* Service() {
    return Platform::instance != nullptr ? Platform::instance->ads : nullptr;
}

}  // namespace

RewardedAdListener::~RewardedAdListener() {
    // Goes by the service kept at registration, since Platform's current one may be null or
    // another by now.
    if (registeredWith_ != nullptr) {
        registeredWith_->RemoveListener(this);
    }
}

void RewardedAdListener::RegisterForAds() {
    Ads* ads = Service();
    if (registeredWith_ != nullptr || ads == nullptr) {
        return;
    }
    ads->AddListener(this);
    registeredWith_ = ads;
}

void RewardedAdListener::RequestAd(const std::string& notReadyMessage) {
    // A request before the feature started still hears how its ad ends.
    RegisterForAds();
    Ads* ads = Service();
    if (ads == nullptr || !ads->IsReady()) {
        InfoPanel::ShowInfo(notReadyMessage);
        return;
    }
    ads->Show(placement_);
}

void RewardedAdListener::OnAdFinished(const std::string& placementId, AdResult result) {
    if (placementId != placement_) {
        return;
    }
    switch (result) {
        case AdResult::Failed:
            LogWarning(AD_ERROR_LOG);
            InfoPanel::ShowInfo(FAILED_TO_LOAD);
            break;
        case AdResult::Skipped:
            break;
        case AdResult::Finished:
            // The grant comes first because a refusal must leave before the ad is counted; the
            // badge is refreshed after the count.
            if (!GrantAdReward()) {
                break;
            }
            if (DataManager::instance != nullptr) {
                DataManager::IncrementTodayAds();
            }
            if (TasksManager::instance != nullptr) {
                TasksManager::instance->RefreshAlert();
            }
            break;
    }
}

}  // namespace quorvane
