#include "rewards/PresentRewardPanel.h"

#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/ScreenManager.h"

namespace quorvane {

void PresentRewardPanel::SetUpCoinsReward(double amount) {
    ScreenManager* navigation = screenManager != nullptr ? screenManager : ScreenManager::instance;
    if (navigation != nullptr) {
        navigation->GoToScreen(SCREEN);
    }
    if (earningsManager != nullptr) {
        earningsManager->ResetPendingAmount();
    }
    if (goldenBoxImage != nullptr) {
        goldenBoxImage->SetActive(false);
    }
    if (coinsImage != nullptr) {
        coinsImage->SetActive(true);
    }
    currentReward = PresentReward::Coins;
    if (amountTxt != nullptr) {
        amountTxt->text = std::string("+").append(Utils::FormatedNumber(amount));
    }
    coinsReward = amount;
}

}  // namespace quorvane
