/*
 * Keeps gem counters in step with the state while letting won gems appear gradually. Awake hooks
 * the state's change notice, which either adds to pendingAmount or redraws the registered counters
 * at once. StartLerping then snapshots the pending amount and the clock, and each Update shrinks
 * it towards zero and shows the state's gems minus what is left.
 */
#include "earnings/GemsDisplayManager.h"

#include <algorithm>
#include <cmath>

#include "earnings/GemTextUpdater.h"
#include "engine/Scene.h"
#include "state/DataManager.h"

namespace quorvane {

GemsDisplayManager* GemsDisplayManager::instance = nullptr;

GemsDisplayManager::~GemsDisplayManager() {
    // Only the current manager clears the hook, so destroying an older one leaves its successor
    // connected.
    if (instance == this) {
        instance = nullptr;
        DataManager::gemsChanged = nullptr;
    }
}

void GemsDisplayManager::Awake() {
    instance = this;
    // Gems won wait for their panel to close; gems spent show at once.
    DataManager::gemsChanged = [](int32_t amount) {
        GemsDisplayManager* manager = GemsDisplayManager::instance;
        if (manager == nullptr) {
            return;
        }
        if (amount > 0) {
            manager->AddPendingGems(amount);
        } else {
            manager->RefreshAll();
        }
    };
}

void GemsDisplayManager::Start() {
    RefreshAll();
}

float GemsDisplayManager::GameClock() const {
    return scene != nullptr ? static_cast<float>(scene->time) : 0.0f;
}

void GemsDisplayManager::AddPendingGems(double amount) {
    pendingAmount += amount;
}

void GemsDisplayManager::StartLerping() {
    startTime = GameClock();
    gemsLerping = true;
    startAmount = pendingAmount;
}

void GemsDisplayManager::RefreshAll() {
    for (GemTextUpdater* display : gemsDisplays) {
        display->Refresh(DataManager::GetGems());
    }
}

void GemsDisplayManager::Register(GemTextUpdater* display) {
    // Registering twice keeps one entry, so enabling a counter again does not make it refresh
    // twice.
    if (std::find(gemsDisplays.begin(), gemsDisplays.end(), display) == gemsDisplays.end()) {
        gemsDisplays.push_back(display);
    }
}

void GemsDisplayManager::Unregister(GemTextUpdater* display) {
    gemsDisplays.erase(std::remove(gemsDisplays.begin(), gemsDisplays.end(), display), gemsDisplays.end());
}

void GemsDisplayManager::Update(float deltaTime) {
    (void)deltaTime;
    const float t = (GameClock() - startTime) / duration;
    // Held against the duration itself, as the coin count is: the count ends at 1.5 duration-lengths.
    if (t < duration && gemsLerping) {
        const float c = std::clamp(t, 0.0f, 1.0f);
        const float from = static_cast<float>(startAmount);
        // Interpolates from the snapshot, not from the last value, so frame rate does not change
        // the pace. With 10 gems pending out of 100 and a duration of 1.5, after 0.75 seconds c is
        // 0.5, 5 remain pending and the counters show 95.
        pendingAmount = static_cast<double>(from + (0.0f - from) * c);
        // Gems spent below zero and gems pending may together lie beyond what a counter can show.
        const double left = static_cast<double>(DataManager::GetGems()) - pendingAmount;
        const auto shown = static_cast<int32_t>(std::clamp<double>(std::trunc(left), INT32_MIN, INT32_MAX));
        for (GemTextUpdater* display : gemsDisplays) {
            display->Refresh(shown);
        }
    } else {
        gemsLerping = false;
    }
}

}  // namespace quorvane
