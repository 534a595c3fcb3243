/*
 * Runs the spin wheel from the tap to the reward. Both ways of paying, gems in OnClickSpin and a
 * rewarded ad in GrantAdReward, end in TurnWheel, which draws the sector and fixes the final angle
 * at once. Update then only plays the turn towards that angle, and when the time is up it reduces
 * the angle to a rest angle, from which the reward is looked up. isStarted joins these steps:
 * TurnWheel sets it, Update clears it, and the button handlers refuse taps while it is set.
 */
#include "rewards/SpinScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Element.h"
#include "engine/Group.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "rewards/SpinRewardScreen.h"
#include "state/DataManager.h"

namespace quorvane {

void SpinScreen::Start() {
    RefreshAvailableSpins();
    RegisterForAds();
}

void SpinScreen::Update(float deltaTime) {
    if (!isStarted) {
        return;
    }
    _currentLerpRotationTime += deltaTime;
    const bool ended = _currentLerpRotationTime > TURN_SECONDS;
    if (ended) {
        // Held at the full turn time, so that a long last frame cannot carry the wheel past its
        // final angle.
        _currentLerpRotationTime = TURN_SECONDS;
        isStarted = false;
        if (BackBtn != nullptr) {
            BackBtn->SetActive(true);
        }
        // Must come before GiveAwardByAngle, which reads the reward from _startAngle; the next
        // turn also begins here.
        _startAngle = RestAngle(_finalAngle);
    }
    // In the last frame the start is the rest angle and the share is 1: the wheel stands at the end.
    ShowWheelAt(_startAngle + (_finalAngle - _startAngle) * Ease(_currentLerpRotationTime));
    if (ended) {
        GiveAwardByAngle();
    }
}

void SpinScreen::OnClickSpin() {
    if (isStarted || DataManager::GetGems() < GEM_SPIN_PRICE) {
        return;
    }
    // The gems are taken before the turn; isStarted, set by TurnWheel, keeps a second tap from
    // paying again.
    DataManager::AddGems(-GEM_SPIN_PRICE);
    TurnWheel();
}

void SpinScreen::OnClickSpinForAd() {
    if (isStarted || DataManager::instance->GetTodaySpins() >= AD_SPINS_PER_DAY) {
        return;
    }
    // Nothing is counted or turned yet: GrantAdReward does both.
    RequestAd();
}

void SpinScreen::TurnWheel() {
    _currentLerpRotationTime = 0;
    _sectorsAngles = {60, 120, 180, 240, 300, 360};
    const int32_t index = Platform::Get().random->Range(0, static_cast<int32_t>(_sectorsAngles.size()));
    const float sector = _sectorsAngles[static_cast<size_t>(index)];
    isStarted = true;
    // A drawn sector of 120 gives -(120 + 1800) = -1920, which rests at -120 and pays gems.
    _finalAngle = -(sector + FULL_TURNS_DEGREES);
    if (BackBtn != nullptr) {
        BackBtn->SetActive(false);
    }
}

void SpinScreen::RefreshAvailableSpins() {
    const int32_t used = DataManager::instance->GetTodaySpins();
    if (spinsAvailable != nullptr) {
        spinsAvailable->text =
            "(" + std::to_string(AD_SPINS_PER_DAY - used) + "/" + std::to_string(AD_SPINS_PER_DAY) + ")";
    }
    const bool spent = used == AD_SPINS_PER_DAY;
    if (spinForAdGroup != nullptr) {
        spinForAdGroup->alpha = spent ? SPENT_AD_BUTTON_ALPHA : 1.0f;
    }
    if (comeBackTxt != nullptr) {
        comeBackTxt->SetActive(spent);
    }
}

void SpinScreen::GiveAwardByAngle() {
    const std::optional<SpinReward> reward = RewardAt(_startAngle);
    if (reward && spinRewardScreen != nullptr) {
        spinRewardScreen->SetUp(*reward);
    }
}

bool SpinScreen::GrantAdReward() {
    // The button's test was made when the ad was asked for; the limit holds where the spin is granted.
    const int32_t used = DataManager::instance->GetTodaySpins();
    if (used >= AD_SPINS_PER_DAY) {
        LogInfo(NO_AD_SPINS_LOG);
        return false;
    }
    // Counted before RefreshAvailableSpins below, so that the text and the dimming include this
    // spin.
    DataManager::instance->data.spinsToday = used + 1;
    DataManager::SetLastSpin();
    TurnWheel();
    RefreshAvailableSpins();
    return true;
}

float SpinScreen::Ease(float seconds) {
    const float t = seconds / TURN_SECONDS;
    // The polynomial 6t^5 - 15t^4 + 10t^3 has no slope at either end, so the wheel starts and
    // stops softly; half the time gives exactly half the way, 0.125 * (0.5 * -12 + 10) = 0.5.
    const float e = t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
    return std::clamp(e, 0.0f, 1.0f);
}

float SpinScreen::RestAngle(float finalAngle) {
    return std::fmod(finalAngle, 360.0f);
}

std::optional<SpinReward> SpinScreen::RewardAt(float restAngle) {
    // The cases are the negated sector angles. Sector 360 ends at -2160, whose remainder is zero,
    // so it is found under 0 and not under -360.
    switch (static_cast<int>(restAngle)) {
        case 0:
            return SpinReward::Multiplier5;
        case -60:
            return SpinReward::Coins6h;
        case -120:
            return SpinReward::Gems;
        case -180:
            return SpinReward::Multiplier2;
        case -240:
            return SpinReward::Coins2h;
        case -300:
            return SpinReward::GoldenBox;
        default:
            return std::nullopt;
    }
}

void SpinScreen::ShowWheelAt(float angle) {
    if (Circle != nullptr) {
        Circle->rotation = angle;
    }
    for (Element* mark : uprightMarks) {
        // Turned back by the wheel's own angle, which cancels the rotation the marks take from it.
        mark->rotation = -angle;
    }
}

}  // namespace quorvane
