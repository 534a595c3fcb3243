#include "rewards/PresentRewardPanel.h"

#include "board/BoardManager.h"
#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "state/DataManager.h"
#include "ui/InfoPanel.h"
#include "ui/ScreenManager.h"

namespace quorvane {

void PresentRewardPanel::Start() {
    RegisterForAds();
}

ScreenManager* PresentRewardPanel::Navigation() const {
    return screenManager != nullptr ? screenManager : ScreenManager::instance;
}

void PresentRewardPanel::Open() {
    if (ScreenManager* navigation = Navigation()) {
        navigation->GoToScreen(SCREEN);
    }
    if (earningsManager != nullptr) {
        earningsManager->ResetPendingAmount();
    }
}

void PresentRewardPanel::ShowOffer(PresentReward reward, double coins) {
    const bool boxes = reward == PresentReward::GoldenBoxes;
    if (coinsImage != nullptr) {
        coinsImage->SetActive(!boxes);
    }
    if (goldenBoxImage != nullptr) {
        goldenBoxImage->SetActive(boxes);
    }
    currentReward = reward;
    if (boxes) {
        if (amountTxt != nullptr) {
            amountTxt->text = GOLDEN_BOXES_TEXT;
        }
        return;
    }
    if (amountTxt != nullptr) {
        amountTxt->text = std::string("+").append(Utils::FormatedNumber(coins));
    }
    coinsReward = coins;
}

void PresentRewardPanel::SetUpRandom() {
    Open();
    const int32_t k = Platform::Get().random->Range(0, 2);
    if (k == 1) {
        ShowOffer(PresentReward::GoldenBoxes, 0);
    } else {
        ShowOffer(PresentReward::Coins, BoardManager::GetCoinsPerSecond() * COINS_SECONDS);
    }
}

void PresentRewardPanel::SetUpCoinsReward(double amount) {
    Open();
    ShowOffer(PresentReward::Coins, amount);
}

void PresentRewardPanel::BuyWithGems() {
    if (DataManager::GetGems() < GEMS_PRICE) {
        InfoPanel::ShowInfo(NOT_ENOUGH_GEMS);
        return;
    }
    DataManager::AddGems(-GEMS_PRICE);
    ClaimReward();
}

void PresentRewardPanel::BuyWithAdWatch() {
    RequestAd();
}

void PresentRewardPanel::GrantAdReward() {
    ClaimReward();
}

void PresentRewardPanel::ClaimReward() {
    if (currentReward == PresentReward::Coins) {
        DataManager::AddCoins(coinsReward);
        if (earningsManager != nullptr) {
            earningsManager->SetPendingCoins(coinsReward);
        }
    } else {
        DataManager::AddGoldenBoxes(GOLDEN_BOXES);
    }
    // The back operation: it starts the counts and takes the floating present away.
    if (ScreenManager* navigation = Navigation()) {
        navigation->GoToScreen("main");
    }
}

}  // namespace quorvane
