#include "rewards/PresentRewardPanel.h"

#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "rewards/FloatingPresentManager.h"
#include "ui/ScreenManager.h"

namespace quorvane {

void PresentRewardPanel::Awake() {
    if (scene == nullptr) {
        return;
    }
    if (screenManager == nullptr) {
        screenManager = scene->FindComponent<ScreenManager>();
    }
    if (presentManager == nullptr) {
        presentManager = scene->FindComponent<FloatingPresentManager>();
    }
    if (earningsManager == nullptr) {
        earningsManager = scene->FindComponent<EarningsManager>();
    }
}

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
