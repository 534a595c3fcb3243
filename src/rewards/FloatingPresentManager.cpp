/*
 * Runs a repeating countdown that shows the present and restarts its animation, then moves it
 * along a sine curve while it is active. Start must come first, as it fixes the period and the
 * home position that the drift is measured from. With the default cooldown of 5 the period is 25
 * seconds.
 */
#include "rewards/FloatingPresentManager.h"

#include <cmath>
#include <numbers>

#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Element.h"

namespace quorvane {

void FloatingPresentManager::Start() {
    startingCooldown = presentCooldown + EXTRA_COOLDOWN;
    currentPresentCooldown = startingCooldown;
    if (present != nullptr) {
        home_ = present->localPosition;
    }
}

void FloatingPresentManager::Update(float deltaTime) {
    currentPresentCooldown -= deltaTime;
    shownFor_ += deltaTime;
    if (currentPresentCooldown < 0) {
        currentPresentCooldown = startingCooldown;
        shownFor_ = 0;
        if (present != nullptr) {
            present->SetActive(true);
        }
        if (presentAnimator != nullptr) {
            presentAnimator->Play(AnimationNames::FLOATING);
        }
    }
    Drift();
}

void FloatingPresentManager::DisablePresent() {
    if (present != nullptr) {
        present->SetActive(false);
    }
    currentPresentCooldown = startingCooldown;
}

bool FloatingPresentManager::IsPresentShown() const {
    return present != nullptr && present->IsActiveSelf();
}

void FloatingPresentManager::Drift() {
    if (!IsPresentShown() || driftWidth <= 0 || driftSeconds <= 0) {
        return;
    }
    // Starts where the scene put it and sweeps smoothly to either side.
    const float phase = 2 * std::numbers::pi_v<float> * shownFor_ / driftSeconds;
    // Set from home each frame, so offsets do not add up. With driftWidth 2 and driftSeconds 12,
    // the present is 2 units to one side after 3 seconds and home again after 6.
    present->localPosition = home_;
    present->localPosition.x += driftWidth * std::sin(phase);
}

}  // namespace quorvane
