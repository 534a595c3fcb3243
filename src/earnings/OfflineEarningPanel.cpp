#include "earnings/OfflineEarningPanel.h"

#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "engine/Text.h"
#include "ui/ScreenManager.h"

namespace quorvane {

void OfflineEarningPanel::OnEnable() {
    if (earningManager != nullptr) {
        earningManager->ResetPendingAmount();
    }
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

void OfflineEarningPanel::Collect() {
    if (screenManager != nullptr) {
        screenManager->GoBack();
    }
    if (earningManager != nullptr) {
        earningManager->LerpCoins();
    }
}

}  // namespace quorvane
