/*
 * Sells double-income time for gems or grants it for an ad. Both paths add the same number of
 * seconds through DataManager and redraw at once, while Update keeps the bar and the text in step
 * as the time runs down.
 */
#include "earnings/DoubleRewardPanel.h"

#include "economy/Constants.h"
#include "economy/Utils.h"
#include "engine/Bar.h"
#include "engine/Text.h"
#include "state/DataManager.h"
#include "ui/InfoPanel.h"

namespace quorvane {

void DoubleRewardPanel::Start() {
    RegisterForAds();
}

void DoubleRewardPanel::Update(float deltaTime) {
    (void)deltaTime;
    ShowTimeLeft();
}

void DoubleRewardPanel::AddDoubleRewardTime() {
    // The balance is checked before anything changes, so a refusal costs no gems and adds no time.
    if (DataManager::GetGems() < Constants::DOUBLE_REWARD_PRICE) {
        InfoPanel::ShowInfo(NOT_ENOUGH_GEMS);
        return;
    }
    DataManager::AddGems(-Constants::DOUBLE_REWARD_PRICE);
    DataManager::AddDoubleDuration(Constants::DOUBLE_REWARD_SECONDS);
    ShowTimeLeft();
}

void DoubleRewardPanel::OnClickAdButton() {
    RequestAd();
}

bool DoubleRewardPanel::GrantAdReward() {
    DataManager::AddDoubleDuration(Constants::DOUBLE_REWARD_SECONDS);
    ShowTimeLeft();
    return true;
}

void DoubleRewardPanel::ShowTimeLeft() {
    const float left = DataManager::GetDoubleDuration();
    if (barFill != nullptr) {
        // One grant's worth of time fills 1/DOUBLE_REWARD_MAX of the bar.
        barFill->fillAmount = left / (Constants::DOUBLE_REWARD_MAX * Constants::DOUBLE_REWARD_SECONDS);
    }
    if (timeLeftText != nullptr) {
        timeLeftText->text = Utils::FormatedTime(left);
    }
}

}  // namespace quorvane
