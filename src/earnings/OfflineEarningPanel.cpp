/*
 * Shows the coins of an absence and lets the player collect them or add three times as much
 * through an ad. EarningsManager activates the panel, calls SetUp and ShowAway, then sets the
 * pending amount and pays the coins into the state. Collect therefore pays nothing itself; it
 * closes the panel and starts the count-in.
 */
#include "earnings/OfflineEarningPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "earnings/EarningsManager.h"
#include "earnings/RewardScreen.h"
#include "economy/Constants.h"
#include "economy/Utils.h"
#include "engine/Text.h"
#include "state/DataManager.h"
#include "ui/ScreenManager.h"

namespace quorvane {

void OfflineEarningPanel::OnEnable() {
    if (earningManager != nullptr) {
        // Runs on activation, so a pending amount set before the panel is shown would be lost.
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
    return "You were away " + Utils::HoursAndMinutes(seconds);
}

std::string OfflineEarningPanel::CapText() {
    return "Earnings stop at " + std::to_string(static_cast<int>(Constants::EARNINGS_OFFLINE_MAX_HOURS)) +
           "h away: come back sooner for more";
}

void OfflineEarningPanel::ShowAway(double seconds) {
    if (awayTxt != nullptr) {
        awayTxt->text = AwayText(seconds);
    }
    // Beyond the cap the amount is less than the time away suggests: the panel says why.
    if (capTxt != nullptr) {
        capTxt->text = CapText();
        // The comparison is strict: at three hours, exactly 10800 seconds away keeps the note
        // hidden.
        capTxt->SetActive(seconds > Constants::EARNINGS_OFFLINE_MAX_HOURS * 3600.0);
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
    // An offline amount of 100 gives a bonus of 300, 400 in all.
    const double bonus = earnedAmount * 3;
    if (earningManager != nullptr) {
        // Holding the bonus back as it is paid keeps the counter from jumping.
        earningManager->AddPendingCoins(bonus);
    }
    DataManager::AddCoins(bonus);
    if (rewardScreen != nullptr) {
        rewardScreen->SetUp(RewardType::Coins, bonus);
    }
    return true;
}

}  // namespace quorvane
