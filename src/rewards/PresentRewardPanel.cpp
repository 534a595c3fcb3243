/*
 * Carries one offer from its display to its single payout. SetUpRandom and SetUpCoinsReward open
 * the panel and store the offer through ShowOffer; gems, a finished ad or a direct claim all end
 * in TakeOffer, which pays and goes back to the main screen. The flag offerOpen_ ties the two
 * halves together: ShowOffer sets it and TakeOffer clears it, so further attempts are refused
 * until another offer is shown.
 */
#include "rewards/PresentRewardPanel.h"

#include "board/BoardManager.h"
#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/Log.h"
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
    offerOpen_ = true;
    if (boxes) {
        if (amountTxt != nullptr) {
            amountTxt->text = GOLDEN_BOXES_TEXT;
        }
        // A box offer leaves coinsReward as it was; TakeOffer reads it only for the coin kind.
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
        // The amount is fixed as the panel opens: an income of 4 coins a second offers 4 * 350 =
        // 1400 coins.
        ShowOffer(PresentReward::Coins, BoardManager::GetCoinsPerSecond() * COINS_SECONDS);
    }
}

void PresentRewardPanel::SetUpCoinsReward(double amount) {
    Open();
    ShowOffer(PresentReward::Coins, amount);
}

void PresentRewardPanel::BuyWithGems() {
    // Tested before the gems are touched: ClaimReward would refuse a taken offer too, but only
    // after the price was paid.
    if (!OfferOpen()) {
        return;
    }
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

bool PresentRewardPanel::GrantAdReward() {
    return TakeOffer();
}

void PresentRewardPanel::ClaimReward() {
    TakeOffer();
}

bool PresentRewardPanel::OfferOpen() const {
    if (!offerOpen_) {
        LogInfo(TAKEN_LOG);
    }
    return offerOpen_;
}

bool PresentRewardPanel::TakeOffer() {
    // The offer's ad may end after the gems bought it, or report twice: the offer pays once.
    if (!OfferOpen()) {
        return false;
    }
    // Closed before the payout and the screen change, so a call made during either finds the offer
    // taken.
    offerOpen_ = false;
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
    return true;
}

}  // namespace quorvane
