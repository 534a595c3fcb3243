/*
 * Compares the player's level with the level each feature needs and keeps announcements, badges
 * and locks in step with it. CheckNewHighest raises flags and updates the locks; the flags then
 * wait until OnNewObjectClosed runs CheckUnlockedScreen a frame later, which uses them up. Badges
 * and locks are worked out afresh from the state at each refresh, while the flags live only in
 * this component.
 */
#include "shop/LockedFeatures.h"

#include <algorithm>
#include <cstddef>

#include "economy/Constants.h"
#include "engine/Element.h"
#include "engine/Group.h"
#include "engine/Scene.h"
#include "shop/NewFeatureUnlockedScreen.h"
#include "state/DataManager.h"
#include "ui/ScreenManager.h"

namespace quorvane {

void LockedFeatures::Start() {
    RefreshAlertVisibility();
    RefreshLocks();
}

void LockedFeatures::CheckNewHighest(int32_t highest) {
    for (int i = 0; i < FEATURE_COUNT; ++i) {
        // Only the exact level: a level passed earlier was announced (or skipped) then.
        if (highest + 1 == Constants::FEATURES_LEVEL_REQUIRED[i]) {
            pendingScreens[i] = true;
        }
    }
    // This reads the level from the state, not from `highest`, so the state must already hold the
    // new tier or the locks stay as they were.
    RefreshLocks();
}

void LockedFeatures::CheckUnlockedScreen() {
    for (int i = 0; i < FEATURE_COUNT; ++i) {
        if (!pendingScreens[i]) {
            continue;
        }
        // Cleared before the panel is shown, so one unlock leads to one announcement.
        pendingScreens[i] = false;
        if (screenManager != nullptr) {
            screenManager->GoToScreen(FEATURE_UNLOCK_SCREEN);
        }
        if (featureUnlockedScreen != nullptr) {
            featureUnlockedScreen->SetUp(i);
        }
    }
}

void LockedFeatures::RefreshAlertVisibility() {
    const int32_t level = DataManager::GetHighestTier();
    // The list may hold fewer or more entries than there are features; the smaller count keeps the
    // index inside both the list and the level table.
    const std::size_t count = std::min<std::size_t>(featureBadges.size(), FEATURE_COUNT);
    for (std::size_t i = 0; i < count; ++i) {
        if (featureBadges[i] != nullptr) {
            featureBadges[i]->alpha = level < Constants::FEATURES_LEVEL_REQUIRED[i] ? 0.0f : 1.0f;
        }
    }
}

void LockedFeatures::RefreshLocks() {
    const int32_t level = DataManager::GetHighestTier();
    const std::size_t count = std::min<std::size_t>(featureLocks.size(), FEATURE_COUNT);
    for (std::size_t i = 0; i < count; ++i) {
        if (featureLocks[i] != nullptr) {
            featureLocks[i]->SetActive(level < Constants::FEATURES_LEVEL_REQUIRED[i]);
        }
    }
}

void LockedFeatures::OnNewObjectClosed() {
    scene->Sequence(this)
        .WaitFrame()
        .Then([this] {
            CheckUnlockedScreen();
            RefreshAlertVisibility();
        })
        .Start();
}

bool LockedFeatures::HasPendingScreen() const {
    return std::any_of(pendingScreens.begin(), pendingScreens.end(), [](bool b) { return b; });
}

}  // namespace quorvane
