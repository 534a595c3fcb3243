/*
 * Hands the game id and test mode to the ad service, or does nothing without one.
 */
#include "ui/InitializeAdsScript.h"

#include "platform/Ads.h"
#include "platform/Platform.h"

namespace quorvane {

void InitializeAdsScript::Start() {
    if (Platform::instance != nullptr && Platform::instance->ads != nullptr) {
        Platform::instance->ads->Initialize(gameId, testMode);
    }
}

}  // namespace quorvane
