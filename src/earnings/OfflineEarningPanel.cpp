#include "earnings/OfflineEarningPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "earnings/EarningsManager.h"
#include "earnings/RewardScreen.h"
#include "economy/Utils.h"
#include "engine/Text.h"
#include "state/DataManager.h"
#include "ui/ScreenManager.h"

namespace quorvane {

void OfflineEarningPanel::OnEnable() {
    if (earningManager != nullptr) {
        earningManager->ResetPendingAmount();
    }
}

void OfflineEarningPanel::Start() {
    RegisterForAds();
}

void OfflineEarningPanel::SetUp(double amount) {
    if (amountTxt != nullptr) {
        amountTxt->text = std::string("+").append(Utils::FormatedNumber(amount));
    }
    if (watchAdAmountTxt != nullptr) {
        watchAdAmountTxt->text = std::string("+").append(Utils::FormatedNumber(amount * 3));
    }
    earnedAmount = amount;
}

std::string OfflineEarningPanel::AwayText(double seconds) {
    const auto minutes = static_cast<int64_t>(std::floor(std::max(seconds, 0.0) / 60.0));
    const int64_t hours = minutes / 60;
    std::string away = hours > 0 ? std::to_string(hours) + "h " + std::to_string(minutes % 60) + "m"
                                 : std::to_string(minutes) + "m";
    return "You were away " + away;
}

void OfflineEarningPanel::ShowAway(double seconds) {
    if (awayTxt != nullptr) {
        awayTxt->text = AwayText(seconds);
    }
}

void OfflineEarningPanel::Collect() {
    if (screenManager != nullptr) {
        screenManager->GoBack();
    }
    if (earningManager != nullptr) {
        earningManager->LerpCoins();
    }
}

void OfflineEarningPanel::OnClickAdButton() {
    RequestAd(AD_NOT_READY);
}

bool OfflineEarningPanel::GrantAdReward() {
    const double bonus = earnedAmount * 3;
    if (earningManager != nullptr) {
        earningManager->AddPendingCoins(bonus);
    }
    DataManager::AddCoins(bonus);
    if (rewardScreen != nullptr) {
        rewardScreen->SetUp(RewardType::Coins, bonus);
    }
    return true;
}

}  // namespace quorvane
